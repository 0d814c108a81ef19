## vl_mk entry point: queries, command words and the checks of the classical element path.

%!test
%! assert (vl_mk (), 5.0003);
%! [a] = vl_mk ();
%! assert (a, 5.0003);

%!test
%! c = vl_mk ("cvs");
%! assert (size (c), [3 2]);
%! assert (c(:,1)', {"vl_mk", "vl_mk_subs", "vl_mk_pre"});
%! assert (c{1,2}, "$Revision: 1.212 $  $Date: 2014/06/13 11:06:36 $");
%! assert (c{2,2}, "$Revision: 1.13 $  $Date: 2006/09/05 14:09:17 $");
%! assert (c{3,2}, "$Revision: 1.94 $  $Date: 2013/12/19 09:04:09 $");

%!test
%! assert (vl_mk ("mwIndex"), 8);
%! assert (strtrim (evalc ("vl_mk ('mwIndex')")), "NO SINCE73 : YES");

## Queries with more inputs or outputs are element names of the classical path.
%!error <5 input arguments needed> vl_mk ("cvs", 1)
%!error <5 input arguments needed> [a, b] = vl_mk ("mwIndex")
%!error <5 input arguments needed> vl_mk ("foo")

%!error <First argument must be a string> vl_mk (3)
%!error <First argument must be a string> vl_mk ({1}, 2)

## Command words are exact, case-sensitive, cut to 14 characters.
%!test
%! for w = {"matrixintegra", "StressCrit ", "stresscrit", "MESHGRAPH", "notacommand"}
%!   out = "";
%!   try
%!     out = evalc (sprintf ("vl_mk ('%s')", w{1}));
%!     error ("no error for %s", w{1});
%!   catch err
%!     assert (err.message, "vl_mk: Not a valid vl_mk call");
%!   end_try_catch
%! endfor

%!test
%! ## The word is printed before the failure, cut as it was read.
%! out = evalc ("try, vl_mk ('unknowncommandwordXYZ'), catch, end");
%! assert (strtrim (out), "unknowncommand");
