## expect_error_end (text, f, ...)
## Calls F with the remaining arguments and checks that it fails with a message ending in TEXT.
function expect_error_end (text, f, varargin)
  try
    f (varargin{:});
  catch err
    assert (endsWith (err.message, text), "error '%s' does not end with '%s'", err.message, text);
    return;
  end_try_catch
  error ("expected an error ending with '%s'", text);
endfunction
