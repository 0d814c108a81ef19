## 3D solids: calls whose arrays are too short for what the element routine reads or writes end
## with a clear error before anything is written; exact names only.

%!shared names
%! names = {"tetra4", "hexa8", "penta6", "tetra10", "hexa20", "penta15"};

%!function [p, i] = expect_error (text, name, point, integ, varargin)
%!  ## The call fails with `text`; returns point and integ as the call left them.
%!  p = point + 0;
%!  i = integ + 0;
%!  try
%!    vl_mk (name, p, i, varargin{:});
%!  catch err
%!    assert (err.message, ["vl_mk: " text]);
%!    return;
%!  end_try_catch
%!  error ("%s: expected the error '%s'", name, text);
%!endfunction

%!function check_refused (text, name, point, integ, varargin)
%!  ## The call fails with `text` and leaves point and integ as they were.
%!  [p, i] = expect_error (text, name, point, integ, varargin{:});
%!  assert (isequal (p, point) && isequal (i, integ), "%s: point or integ written", name);
%!endfunction

%!function [point, integ, constit, node, in5, in6] = full_call (name, matdes, option)
%!  ## A descriptor and arrays of exactly the sizes the routine needs; the last face carries a
%!  ## traction and a pressure, so a load reads all of input 5.
%!  e = solid_element (name);
%!  point = int32 ([0; 0; 0; 0; matdes; 0; 0; 0; zeros(2 * e.F, 1)]);
%!  point([8 + e.F, 8 + 2 * e.F]) = 1;
%!  integ = int32 ([0; 0; 3 * e.n; 0; 0; 0; 0; option]);
%!  constit = [1; 1; 210; 0.3; zeros(7, 1)];
%!  if (option == 2)
%!    constit = constit(1:4);
%!  endif
%!  node = e.nodes(:);
%!  in5 = zeros (4 * e.m * e.F, 1);
%!  in6 = zeros (3 * e.n, 1);
%!endfunction

%!test
%! ## Arrays of exactly the needed sizes are accepted: 4 law entries with option 2, 11 with any
%! ## other option, 8 integ entries, 8 + 2F point entries, 4mF values in input 5.
%! for name = names
%!   for option = [2 5]
%!     [p, i, c, node, in5, in6] = full_call (name{1}, 1, option);
%!     vl_mk (name{1}, p(1:7), i, c, node);
%!     [p, i, c, node, in5, in6] = full_call (name{1}, 100, option);
%!     vl_mk (name{1}, p, i(1:5), c(1:0), node, in5, in6);
%!     [p, i, c, node, in5, in6] = full_call (name{1}, 200, option);
%!     p(1) = numel (node) * 2;
%!     vl_mk (name{1}, p(1:7), i, c, node, in5, in6);
%!   endfor
%!   [p, i, c, node] = full_call (name{1}, 2, 2);
%!   vl_mk (name{1}, p(1:7), i(1:5), c(1), node);
%! endfor

%!test
%! ## A preset output size smaller than what the routine writes.
%! too_small = "output size in point too small for this element";
%! for name = names
%!   e = solid_element (name{1});
%!   packed = 3 * e.n * (3 * e.n + 1) / 2;
%!   [p, i, c, node, in5, in6] = full_call (name{1}, 1, 2);
%!   p(1) = packed - 1;
%!   check_refused (too_small, name{1}, p, i, c, node);
%!   p(5) = 0;
%!   p(1:2) = [packed; packed - 1];
%!   i = i + 0;
%!   try
%!     [k, m] = vl_mk (name{1}, p + 0, i, c, node);
%!     error ("no error");
%!   catch err
%!     assert (err.message, ["vl_mk: " too_small]);
%!     assert (i(5), int32 (0));
%!   end_try_catch
%!   p(5) = 100;
%!   p(1) = 3 * e.n - 1;
%!   check_refused (too_small, name{1}, p, i, c, node, in5, in6);
%!   p(5) = 200;
%!   p(1) = 6 * e.n - 1;
%!   check_refused (too_small, name{1}, p, i, c, node, in5, in6);
%! endfor

%!test
%! ## Inputs 5 and 6 too short, or not passed and replaced by nodeE (n x 4 here) when nodeE is
%! ## too short for them; the load flags past the end of point.
%! for name = names
%!   e = solid_element (name{1});
%!   [p, i, c, ~, in5, in6] = full_call (name{1}, 100, 2);
%!   node = [e.nodes, (1:e.n)'];
%!   check_refused ("input 5 too short for this element", name{1}, p, i, c, node);
%!   short5 = in5(2:end);
%!   short6 = in6(2:end);
%!   check_refused ("input 5 too short for this element", name{1}, p, i, c, node, short5, in6);
%!   check_refused ("input 6 too short for this element", name{1}, p, i, c, node, in5, short6);
%!   check_refused ("point too short for this element", name{1}, p(1:end-1), i, c, node, in5, in6);
%!   p(5) = 200;
%!   p(1) = 6 * e.n;
%!   check_refused ("input 6 too short for this element", name{1}, p, i, c, node, in5, short6);
%! endfor

%!test
%! ## Input 5 is read only for the loaded faces: none for a volume force alone, the traction block
%! ## of the first face (its own nodes' values) when only it carries a traction.
%! for name = names
%!   e = solid_element (name{1});
%!   [p, i, c, node, in5, in6] = full_call (name{1}, 100, 2);
%!   p(9:end) = 0;
%!   f = vl_mk (name{1}, p + 0, i + 0, c, node, [], ones (3 * e.n, 1));
%!   assert (abs (sum (f) - 3 * e.volume) < 1e-8);
%!   p(9) = 1;
%!   k = numel (e.faces{1});
%!   vl_mk (name{1}, p + 0, i + 0, c, node, in5(1:3 * k), in6);
%!   check_refused ("input 5 too short for this element", name{1}, p, i, c, node, ...
%!                  in5(1:3 * k - 1), in6);
%!   p(9) = -1;
%!   p(9 + e.F) = 1;
%!   check_refused ("input 5 too short for this element", name{1}, p, i, c, node, ...
%!                  in5(1:3 * e.m * e.F), in6);
%! endfor

%!test
%! ## constit, integ and nodeE too short for the routine: the law needs 4 entries with option 2
%! ## and 11 otherwise (from the element's offset), the mass the density, the stiffness and
%! ## stresses ElemInteg(8), every routine 3n coordinates.
%! short_constit = "constit column too short for this element";
%! for name = names
%!   for matdes = [1 200]
%!     [p, i, c, node, in5, in6] = full_call (name{1}, matdes, 2);
%!     p(1) = 2 * numel (node) * (matdes == 200); # 6n stresses
%!     check_refused (short_constit, name{1}, p, i, c(1:3), node, in5, in6);
%!     check_refused ("integ column too short for this element", name{1}, p, i(1:7), c, node, ...
%!                    in5, in6);
%!     check_refused ("nodeE too short for this element", name{1}, p, i, c, node(2:end), in5, in6);
%!     [p, i, c, node, in5, in6] = full_call (name{1}, matdes, 5);
%!     p(1) = 2 * numel (node) * (matdes == 200);
%!     check_refused (short_constit, name{1}, p, i, c(1:10), node, in5, in6);
%!     p(7) = 1;
%!     check_refused (short_constit, name{1}, p, i, c, node, in5, in6);
%!     vl_mk (name{1}, p + 0, i + 0, [0; c], node, in5, in6);
%!   endfor
%!   [p, i, ~, node] = full_call (name{1}, 2, 2);
%!   check_refused (short_constit, name{1}, p, i, [], node);
%! endfor

%!test
%! ## Names are exact: other case, a trailing blank, near names and the mesh reader's names are
%! ## not solids, for matrices, loads and stresses alike.
%! for name = {"Hexa8", "hexa8 ", "HEXA20", "tetra", "penta", "tria3", "t3a"}
%!   point = int32 ([24; 0; 0; 0; 1; 0; 0; 0; zeros(12, 1)]);
%!   integ = int32 ([0; 0; 24; 0; 0; 0; 0; 2]);
%!   args = {point, integ, [1 1 210 0.3], zeros(8, 3), zeros(96, 1), zeros(24, 1)};
%!   out = evalc ("try, vl_mk (name{1}, args{:}); catch err, end");
%!   assert (out, sprintf ("'%s'\n", name{1}));
%!   assert (err.message, "vl_mk: Error computing matrix : not implemented");
%!   args{1}(5) = 100;
%!   expect_error ("Error computing RHS : not implemented", name{1}, args{:});
%!   args{1}(5) = 200;
%!   expect_error ("Error computing stresses : not implemented", name{1}, args{:});
%! endfor

%!test
%! ## A prism's triangular face reads only its own nodes' entries of its blocks: input 5 may end
%! ## there.
%! for name = {"penta6", "penta15"}
%!   e = solid_element (name{1});
%!   k = numel (e.faces{4});
%!   [p, i, c, node, in5, in6] = full_call (name{1}, 100, 2);
%!   p(9:end) = 0;
%!   p(8 + 4) = 1; # traction on face 4
%!   vl_mk (name{1}, p + 0, i + 0, c, node, in5(1:3 * e.m * 3 + 3 * k), in6);
%!   check_refused ("input 5 too short for this element", name{1}, p, i, c, node, ...
%!                  in5(1:3 * e.m * 3 + 3 * k - 1), in6);
%!   p(8 + 4) = 0;
%!   p(8 + e.F + 4) = 1; # pressure on face 4
%!   vl_mk (name{1}, p + 0, i + 0, c, node, in5(1:3 * e.m * e.F + 3 * e.m + k), in6);
%!   check_refused ("input 5 too short for this element", name{1}, p, i, c, node, ...
%!                  in5(1:3 * e.m * e.F + 3 * e.m + k - 1), in6);
%! endfor
