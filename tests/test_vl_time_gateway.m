## vl_time entry point: version and revision queries, words that name no command, and the
## numeric store form that copies a block into an existing array at an offset.

%!test
%! v = vl_time ();
%! assert (v, 5.0001);
%! assert ([isa(v, "double") isreal(v) size(v)], [true true 1 1]);
%! assert (vl_time ("cvs"), "$Revision: 1.43 $  $Date: 2014/02/13 08:05:08 $");
%! assert (vl_time ("iskrv"), 0);

%!test
%! ## Words are compared exactly, case and length: anything else is a request without effect.
%! for w = {"LININTERP", "lininterp ", "cv", "cvsx", "", "nothing"}
%!   out = evalc ("vl_time (w{1}, zeros (3, 1), 1, 2)");
%!   assert (out, "");
%!   try
%!     r = vl_time (w{1});
%!     error ("an output for '%s'", w{1});
%!   catch err
%!     assert (isempty (strfind (err.message, "an output for")));
%!   end_try_catch
%! endfor

%!test
%! ## The block lands at the offset in place; the answer is the offset of the next block.
%! t = zeros (5, 1);
%! assert (vl_time ([-1 2], t, [7 8]), 4);
%! assert (t, [0 0 7 8 0]');
%! assert (vl_time ([-1 4], t, 9), 5);
%! assert (t, [0 0 7 8 9]');
%! ## One column means offset 0, so does a column [-1; offset]; the offset is truncated.
%! t = zeros (2, 3);
%! assert (vl_time (-1, t, [1 2; 3 4]), 4);
%! assert (vl_time ([-1; 5], t, 6), 1);
%! assert (vl_time ([-1 4.9], t, 5), 5);
%! assert (t, [6 2 5; 3 4 0]);
%! ## Without an output the block is still stored; an int32 -1 selects the form too.
%! vl_time ([-1 1], t, 10);
%! assert (t(2), 10);
%! vl_time (int32 (-1), t, 11);
%! assert (t(1), 11);
%! ## An empty block fits anywhere up to the end.
%! assert (vl_time ([-1 6], t, []), 6);

%!test
%! t = zeros (2, 1);
%! assert_error ("vl_time: overflow", @vl_time, -1, t, [1 2 3]);
%! assert_error ("vl_time: overflow", @vl_time, [-1 1], t, [1 2]);
%! assert_error ("vl_time: overflow", @vl_time, [-1 Inf], t, 1);
%! for pos = {5, NaN, [0 -1], [-1.5 0], "x" + 0, {-1}, struct("a", -1), true, []}
%!   assert_error ("vl_time: Not a valid command", @vl_time, pos{1}, t, 1);
%! endfor
%! ## A negative offset, an offset that is no number, a missing block: nothing is written.
%! assert_error ("vl_time: offset out of range", @vl_time, [-1 -1], t, 1);
%! assert_error ("vl_time: offset out of range", @vl_time, [-1 -3], t, [1 2]);
%! assert_error ("vl_time: offset out of range", @vl_time, [-1 NaN], t, 1);
%! assert_error ("vl_time: 3 inputs required.", @vl_time, [-1 0], t);
%! assert_error ("vl_time: Not a valid command", @vl_time, int32 ([-1 0]), t, 1);
%! assert_error ("vl_time: target must be double", @vl_time, -1, int32 ([0 0]), 1);
%! assert_error ("vl_time: target must be double", @vl_time, -1, sparse ([0 0]), 1);
%! assert_error ("vl_time: data must be double", @vl_time, -1, t, int32 (1));
%! assert (t, [0; 0]);

%!test
%! ## A lone input that is not text: there is no word to compare, nor a block to store.
%! assert_error ("vl_time: Not a valid command", @vl_time, 5);
%! assert_error ("vl_time: Not a valid command", @vl_time, {"cvs"});
%! assert_error ("vl_time: 3 inputs required.", @vl_time, -1);
