## sp_ops entry point: version, command words, queries and the two settings kept between calls.

%!test
%! assert (sp_ops (), 1.0002);
%! sp_ops ();
%! assert (ans, 1.0002);

%!test
%! assert (sp_ops ("ismex"), 1);
%! assert (sp_ops ("iskrv"), 0);
%! assert (sp_ops ("cvs"), "$Revision: 1.92 $  $Date: 2014/05/19 06:52:30 $");
%! assert (sp_ops ("subscvs"), "$Revision: 1.15 $  $Date: 2007/03/29 15:30:38 $");

%!test
%! assert (sp_ops ("mwIndex"), 8);
%! assert (evalc ("sp_ops ('mwIndex')"), "SINCE73 : NO\n");
%! ## With two outputs nothing is returned and nothing printed.
%! out = evalc ("try, [a, b] = sp_ops ('mwIndex'); catch err, end");
%! assert (out, "");
%! assert (isempty (strfind (err.message, "sp_ops:")));

## Words are exact: case, trailing blanks and longer words do not match; nor does a word that is
## not text.
%!error <^sp_ops: Unknown command\.$> sp_ops ("ISMEX")
%!error <^sp_ops: Unknown command\.$> sp_ops ("ismex ")
%!error <^sp_ops: Unknown command\.$> sp_ops ("ismexx")
%!error <^sp_ops: Unknown command\.$> sp_ops ("")
%!error <^sp_ops: Unknown command\.$> sp_ops (3)
%!error <^sp_ops: Unknown command\.$> sp_ops ({"ismex"})
%!error <^sp_ops: Unknown command\.$> sp_ops (int32 (1), 2)

%!test
%! ## Both settings start at their initial values when the plug-in is loaded, keep what was set,
%! ## and are independent of each other.
%! clear sp_ops
%! assert (sp_ops ("epsl"), 1e-6);
%! assert (sp_ops ("diag"), 0);
%! sp_ops ("epsl", [0.5 7]);
%! assert (sp_ops ("epsl"), 0.5);
%! assert (sp_ops ("diag"), 0);
%! sp_ops ("diag", 3);
%! assert ([sp_ops("epsl") sp_ops("diag")], [0.5 3]);
%! ## Another input count changes nothing and returns nothing.
%! sp_ops ("epsl", 1, 2);
%! sp_ops ("diag", 1, 2);
%! assert ([sp_ops("epsl") sp_ops("diag")], [0.5 3]);
%! clear sp_ops
%! assert ([sp_ops("epsl") sp_ops("diag")], [1e-6 0]);

%!error <^sp_ops: epsl value must be double$> sp_ops ("epsl", [])
%!error <^sp_ops: epsl value must be double$> sp_ops ("epsl", single (1))
%!error <^sp_ops: diag value must be double$> sp_ops ("diag", "a")
%!error <^sp_ops: diag value must be double$> sp_ops ("diag", sparse (1))
