## Classical element path: output sizing, MatDes switch, in-place writes, name dispatch and the
## checks that keep element routines inside the caller's arrays.

%!function [point, integ] = descriptor (matdes, ndof, form)
%!  ## A fresh element descriptor: point with the MatDes code and zero offsets, integ holding
%!  ## the DOF count and the 2D formulation.
%!  point = int32 ([0; 0; 0; 0; matdes; 0; 0; 0]);
%!  integ = int32 ([0; 0; ndof; 0; 0; 0; form; 0; 0; 0]);
%!endfunction

%!function expect_error (text, f, varargin)
%!  try
%!    f (varargin{:});
%!  catch err
%!    assert (err.message, ["vl_mk: " text]);
%!    return;
%!  end_try_catch
%!  error ("expected the error '%s'", text);
%!endfunction

%!test
%! ## MatDes 3 sizes a packed triangle, writes the size into point and MatDes into integ.
%! [p, i] = descriptor (3, 24, 0);
%! k = vl_mk ("hexa8", p, i, [0 0 1 0.3], zeros (8, 3));
%! assert (k, zeros (300, 1));
%! assert (p(1:2)', int32 ([300 0]));
%! assert (i(5), int32 (3));

%!test
%! ## MatDes 0 sizes both outputs; an element that computes nothing leaves them zero and the
%! ## MatDes code is restored.
%! [p, i] = descriptor (0, 27, 0);
%! [k, m] = vl_mk ("q9a", p, i, [1 1 1 0.3], zeros (9, 3));
%! assert (p(1:2)', int32 ([378 378]));
%! assert ([numel(k) numel(m)], [378 378]);
%! assert (any ([k; m]), false);
%! assert (i(5), int32 (0));

%!test
%! ## MatDes 4 runs the stiffness step and restores the code 4.
%! [p, i] = descriptor (4, 27, 0);
%! p(1) = 378;
%! k = vl_mk ("q9a", p, i, [1 2 1 0.3], zeros (9, 3));
%! assert (numel (k), 378);
%! assert (i(5), int32 (4));

%!test
%! ## A load vector is sized n; two outputs with a MatDes other than 0 give output 2 of point(2)
%! ## rows, left zero.
%! [p, i] = descriptor (5, 12, 0);
%! p(1:2) = [7 4];
%! [a, b] = vl_mk ("t6p", p, i, [0 0 1 0.3], zeros (6, 3));
%! assert ({a, b}, {zeros(7, 1), zeros(4, 1)});

%!test
%! ## A size left in point by an earlier call is kept.
%! [p, i] = descriptor (3, 24, 0);
%! vl_mk ("hexa8", p, i, [0 0 1 0.3], zeros (8, 3));
%! p(5) = 5;
%! assert (numel (vl_mk ("hexa8", p, i, [0 0 1 0.3], zeros (8, 3))), 300);

%!test
%! ## An unlisted name succeeds when nothing is dispatched.
%! [p, i] = descriptor (3, 4, 0);
%! assert (vl_mk ("foo", p, i, 0, 0), zeros (10, 1));

%!test
%! ## Names whose formulation has no row compute nothing: q9a outside formulation 3, mitc4 mass.
%! [p, i] = descriptor (1, 27, 1);
%! assert (vl_mk ("q9a", p, i, [0 0 1 0.3], zeros (9, 3)), zeros (378, 1));
%! [p, i] = descriptor (2, 20, 0);
%! assert (vl_mk ("mitc4", p, i, [0 0 1 0.3], zeros (4, 3)), zeros (210, 1));
%! [p, i] = descriptor (1, 8, 0);
%! assert (vl_mk ("q4p", p, i, [0 0 1 0.3], zeros (4, 3)), zeros (36, 1));

%!test
%! ## Stresses of names without a stress routine: zeros in formulation 3, a failure otherwise.
%! [p, i] = descriptor (200, 20, 3);
%! p(1) = 24;
%! assert (vl_mk ("mitc4", p, i, [0 0 1 0.3], zeros (4, 3)), zeros (24, 1));
%! [p, i] = descriptor (200, 20, 0);
%! p(1) = 24;
%! expect_error ("Error computing stresses : not implemented", @vl_mk, "mitc4", p, i, 1, 1);
%! expect_error ("Error computing stresses : not implemented", @vl_mk, "q9a", p, i, 1, 1);

%!test
%! ## Load vectors: the driver's own refusals and unknown names.
%! [p, i] = descriptor (100, 27, 3);
%! expect_error ("Error computing RHS : q9a not implemented", @vl_mk, "q9a", p, i, 1, 1);
%! [p, i] = descriptor (100, 10, 3);
%! expect_error ("Error computing RHS : q5a not implemented", @vl_mk, "q5p", p, i, 1, 1);
%! [p, i] = descriptor (100, 10, 0);
%! expect_error ("Error computing RHS : not implemented", @vl_mk, "tria3", p, i, 1, 1);

%!test
%! ## An unlisted name for a matrix is printed between quotes before the failure; names are
%! ## exact (case, trailing blank, the mesh reader's own names).
%! for name = {"tria3", "Hexa8", "hexa8 ", "t3a"}
%!   [p, i] = descriptor (1, 12, 0);
%!   out = evalc ("try, vl_mk (name{1}, p, i, 1, zeros (8, 3)); catch err, end");
%!   assert (out, sprintf ("'%s'\n", name{1}));
%!   assert (err.message, "vl_mk: Error computing matrix : not implemented");
%! endfor

%!test
%! ## MatDes codes the gateway cannot size fail after the copy into integ.
%! for matdes = [4 5 200 7]
%!   [p, i] = descriptor (matdes, 24, 0);
%!   expect_error ("Assembly option not supported", @vl_mk, "hexa8", p, i, 1, zeros (8, 3));
%!   assert (i(5), int32 (matdes));
%!   assert (p(1), int32 (0));
%! endfor

%!test
%! ## The class checks come integ first, then point.
%! expect_error ("integ must be int32", @vl_mk, "hexa8", 1, 2, 3, 4);
%! expect_error ("point must be int32", @vl_mk, "hexa8", 1, int32 (2), 3, 4);
%! ## With inputs 1 and 2 present they come before the input count.
%! expect_error ("integ must be int32", @vl_mk, "hexa8", int32 (1), 2, 3);
%! expect_error ("point must be int32", @vl_mk, "hexa8", 1, int32 (2));
%! expect_error ("5 input arguments needed", @vl_mk, "hexa8", int32 (1), int32 (2), 3);

%!test
%! ## The other inputs must be double only where the routine reads them.
%! [p, i] = descriptor (1, 24, 0);
%! expect_error ("constit must be double", @vl_mk, "hexa8", p, i, int8 (ones (11, 1)), 4);
%! expect_error ("nodeE must be double", @vl_mk, "hexa8", p, i, ones (11, 1), "x");
%! c = ones (11, 1);
%! expect_error ("nodeE must be double", @vl_mk, "hexa8", p, i, c, sparse (ones (24, 1)));
%! p = [p; zeros(12, 1)];
%! p(5) = 100;
%! p(9) = 1; # face 1 carries a traction: input 5 is read
%! in5 = int32 (ones (96, 1));
%! expect_error ("input 5 must be double", @vl_mk, "hexa8", p, i, 1, ones (24, 1), in5);
%! p(9) = 0;
%! assert (vl_mk ("hexa8", p, i, 1, zeros (24, 1), int32 (1), zeros (24, 1)), zeros (24, 1));
%! [p, i] = descriptor (3, 24, 0);
%! assert (vl_mk ("hexa8", p, i, int8 (1), "x", {}, "y"), zeros (300, 1));
%! [p, i] = descriptor (1, 12, 0);
%! evalc ("try, vl_mk ('foo', p, i, int8 (1), 'x'); catch err, end");
%! assert (err.message, "vl_mk: Error computing matrix : not implemented");

%!test
%! ## Descriptors that would send the driver outside the caller's arrays fail before anything is
%! ## written into point or integ.
%! [p, i] = descriptor (3, 24, 0);
%! expect_error ("point must have at least 7 entries", @vl_mk, "hexa8", p(1:6), i, 1, 1);
%! p(6) = 6;
%! expect_error ("integ offset out of range", @vl_mk, "hexa8", p, i, 1, 1);
%! p(6) = -1;
%! expect_error ("integ offset out of range", @vl_mk, "hexa8", p, i, 1, 1);
%! p(6) = 0;
%! ## The constit offset matters only to a routine that reads constit.
%! for offset = [5 -1]
%!   p(7) = offset;
%!   assert (vl_mk ("hexa8", p + 0, i + 0, [1 2 3 4], 1), zeros (300, 1));
%!   p(5) = 1;
%!   expect_error ("constit offset out of range", @vl_mk, "hexa8", p, i, [1 2 3 4], zeros (24, 1));
%!   p(5) = 3;
%! endfor
%! p(7) = 0;
%! i(3) = -3;
%! expect_error ("element DOF count out of range", @vl_mk, "hexa8", p, i, 1, 1);
%! i(3) = 70000;
%! expect_error ("element DOF count out of range", @vl_mk, "hexa8", p, i, 1, 1);
%! p(1) = -2;
%! expect_error ("output sizes in point must not be negative", @vl_mk, "hexa8", p, i, 1, 1);
%! assert (i(5), int32 (0));
%! assert (p(1:2)', int32 ([-2 0]));

%!test
%! ## MatDes 4 reads the scale from constit(2) of the element's column.
%! [p, i] = descriptor (4, 27, 0);
%! p(1) = 378;
%! expect_error ("constit column too short for this element", @vl_mk, "q9a", p, i, 1, 1);

%!test
%! ## Names with formulation rows read ElemInteg(7).
%! p = int32 ([0; 0; 0; 0; 1; 0; 0]);
%! expect_error ("integ column too short for this element", @vl_mk, "q4p", p, int32 ([0 0 8 0 1 0]), 1, 1);

%!test
%! ## Column offsets near the int32 limit are out of range, not wrapped into the array (run in
%! ## a child: a wrapped offset writes far outside integ).
%! setup = "p = int32 ([0; 0; 0; 0; 3; 0; 0]); i = int32 ([0; 0; 24; 0; 0; 0; 0; 2]);";
%! calls = {"p(6) = intmax ('int32') - 1; vl_mk ('hexa8', p, i, 1, zeros (8, 3))", ...
%!          "p(6) = intmax ('int32'); vl_mk ('hexa8', p, i, 1, zeros (8, 3))"};
%! assert (errors_in_child (setup, calls), repmat ({"vl_mk: integ offset out of range"}, 1, 2));

%!test
%! ## A name without a stress row reads ElemInteg(7) for its formulation.
%! [p, i] = descriptor (200, 20, 3);
%! p(1) = 24;
%! expect_error ("integ column too short for this element", @vl_mk, "mitc4", p, i(1:6), 1, 1);
%! assert (vl_mk ("mitc4", p, i(1:7), 1, 1), zeros (24, 1));

%!test
%! ## point(2) is read only when output 2 is asked for.
%! [p, i] = descriptor (3, 24, 0);
%! p(2) = -1;
%! assert (vl_mk ("hexa8", p, i, 1, zeros (8, 3)), zeros (300, 1));
%! try
%!   [a, b] = vl_mk ("hexa8", p, i, 1, zeros (8, 3));
%!   error ("no error");
%! catch err
%!   assert (err.message, "vl_mk: output sizes in point must not be negative");
%! end_try_catch

%!test
%! ## MatDes 0 with one output writes the stiffness and then the mass into output 1, which so
%! ## holds the mass (the mass routine clears its output first).
%! nodes = [0 0 0; 1 0 0; 1 1 0; 0 1 0; 0 0 1; 1 0 1; 1 1 1; 0 1 1] * 2;
%! [p, i] = descriptor (0, 24, 0);
%! i(8) = 2;
%! km = vl_mk ("hexa8", p, i, [3 1 210 0.3], nodes);
%! assert (p(1:2)', int32 ([300 300]));
%! assert (i(5), int32 (0));
%! [p, i] = descriptor (2, 24, 0);
%! assert (km, vl_mk ("hexa8", p, i, [3 1 210 0.3], nodes));
%! ## the total mass of one component: density x volume
%! assert (sum (sum (packed_to_full (km)(1:3:end, 1:3:end))), 3 * 8, 1e-12);
