## Fails with the label (a format and its arguments) unless observed and expected have the same
## size and differ by at most tol in every entry. For checks inside loops over cases.
function assert_near (observed, expected, tol, varargin)
  err = max (abs (observed(:) - expected(:)));
  if (! size_equal (observed, expected) || ! (err <= tol))
    error ("%s: off by %g (tolerance %g)", sprintf (varargin{:}), err, tol);
  endif
endfunction
