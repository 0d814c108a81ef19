## Calls f(varargin{:}) and asserts that it fails with exactly the message `text`
## (for a plug-in error, "<plugin>: <text>").
function assert_error (text, f, varargin)
  try
    f (varargin{:});
  catch err
    assert (err.message, text);
    return;
  end_try_catch
  error ("expected the error '%s'", text);
endfunction
