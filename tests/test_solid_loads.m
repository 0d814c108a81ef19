## 3D solids: load vectors from nodal volume forces (input 6) and face tractions and pressures
## (input 5: traction blocks of 3m values per face, then from 3mF pressure blocks of m values,
## flags in point(9:8+2F)), against totals, outward normals and closed-form distributions.

%!shared names
%! names = {"tetra4", "hexa8", "penta6", "tetra10", "hexa20", "penta15"};

%!function in5 = face_loads (e, f, traction, pressure)
%!  ## Input 5 loading face f alone: tractions (3 x 1 on every node, or 3 x k node by node)
%!  ## and pressures (one value, or k) on its k nodes.
%!  in5 = zeros (4 * e.m * e.F, 1);
%!  k = numel (e.faces{f});
%!  in5(3*e.m*(f-1) + (1:3*k)) = reshape (traction .* ones (3, k), [], 1);
%!  in5(3*e.m*e.F + e.m*(f-1) + (1:k)) = pressure;
%!endfunction

%!function flags = face_flags (e, f, a, b)
%!  flags = zeros (2 * e.F, 1);
%!  flags(f) = a;
%!  flags(e.F + f) = b;
%!endfunction

%!function f = node_forces (b)
%!  ## The load vector as one row of (fx, fy, fz) per node.
%!  f = reshape (b, 3, [])';
%!endfunction

%!test
%! ## A uniform volume force sums to force x volume.
%! for name = names
%!   e = solid_element (name{1});
%!   [nodes, V] = solid_geometry (name{1}, "skewed");
%!   force = [2 -3 5];
%!   b = solid_call (name{1}, 100, nodes, 1, 2, zeros (4*e.m*e.F, 1), repmat (force, 1, e.n), ...
%!                   zeros (2*e.F, 1));
%!   ## "tetra10" and "penta15" hold some volume weights in single precision
%!   tol = 1e-12 + 3e-8 * any (strcmp (name{1}, {"tetra10", "penta15"}));
%!   assert (sum (node_forces (b), 1), force * V, tol * norm (force) * V);
%! endfor

%!test
%! ## A uniform pressure on a flat face sums to pressure x area along the outward normal, a
%! ## uniform traction to traction x area, face by face on elements whose map is not affine.
%! for name = names
%!   e = solid_element (name{1});
%!   nodes = solid_geometry (name{1}, "skewed");
%!   for f = 1:e.F
%!     [area, normal] = solid_face_area (e, nodes, f);
%!     ## the seven-point rule of the 6-node triangles holds a weight in single precision
%!     tol = 1e-12 + 2e-8 * (numel (e.faces{f}) == 6);
%!     zero_volume = zeros (3 * e.n, 1);
%!     b = solid_call (name{1}, 100, nodes, 1, 2, face_loads (e, f, [0; 0; 0], 1.5), ...
%!                     zero_volume, face_flags (e, f, 0, 1));
%!     assert_near (sum (node_forces (b), 1), 1.5 * area * normal, tol, "%s face %d", name{1}, f);
%!     assert (! any (node_forces (b)(setdiff (1:e.n, e.faces{f}),:)(:)), "%s face %d", name{1}, f);
%!     t = [0.5; -1; 2];
%!     b = solid_call (name{1}, 100, nodes, 1, 2, face_loads (e, f, t, 0), ...
%!                     zero_volume, face_flags (e, f, 1, 0));
%!     assert_near (sum (node_forces (b), 1), t' * area, tol, "%s face %d", name{1}, f);
%!   endfor
%! endfor

%!test
%! ## Unit cube "hexa8", unit pressure on face 4 (point(18) = 1): +1 along +z, a quarter on
%! ## each of nodes 5 to 8.
%! e = solid_element ("hexa8");
%! point = int32 ([0; 0; 0; 0; 100; 0; 0; 0; zeros(12, 1)]);
%! point(18) = 1;
%! in5 = zeros (96, 1);
%! in5(73 + 12 + (0:3)) = 1;
%! b = vl_mk ("hexa8", point, int32 ([0; 0; 24; 0; 0; 0; 0; 2]), 1, e.nodes, in5, zeros (24, 1));
%! assert (node_forces (b), [zeros(4, 3); repmat([0 0 0.25], 4, 1)], 1e-15);

%!test
%! ## Reference "penta6", unit pressure on face 5 (nodes 2, 3, 6, 5): total of magnitude
%! ## sqrt(2) along (1, 1, 0) / sqrt(2), a quarter on each face node.
%! e = solid_element ("penta6");
%! b = solid_call ("penta6", 100, e.nodes, 1, 2, face_loads (e, 5, [0; 0; 0], 1), ...
%!                 zeros (18, 1), face_flags (e, 5, 0, 1));
%! expected = zeros (6, 3);
%! expected([2 3 5 6],1:2) = 0.25;
%! assert (node_forces (b), expected, 1e-15);

%!test
%! ## Consistent face loads of a uniform pressure on reference faces: a linear face shares the
%! ## total equally; a 6-node triangle gives its corners nothing and each mid-side a third; an
%! ## 8-node square gives each corner -1/12 and each mid-side 1/3.
%! for name = names
%!   e = solid_element (name{1});
%!   for f = 1:e.F
%!     face = e.faces{f};
%!     [area, normal] = solid_face_area (e, e.nodes, f);
%!     b = solid_call (name{1}, 100, e.nodes, 1, 2, face_loads (e, f, [0; 0; 0], 1), ...
%!                     zeros (3 * e.n, 1), face_flags (e, f, 0, 1));
%!     share = node_forces (b)(face,:) * normal' / area;
%!     switch (numel (face))
%!       case {3, 4}
%!         expected = ones (numel (face), 1) / numel (face);
%!       case 6
%!         expected = [0; 0; 0; 1; 1; 1] / 3;
%!       case 8
%!         expected = [-1; -1; -1; -1; 4; 4; 4; 4] / 12;
%!     endswitch
%!     assert_near (share, expected, 1e-7, "%s face %d", name{1}, f);
%!   endfor
%! endfor

%!test
%! ## "tetra4" (vertex rules): each node takes its own volume force times det/24, and on a
%! ## face its own traction times a third of the face area.
%! e = solid_element ("tetra4");
%! nodes = solid_geometry ("tetra4", "perturbed");
%! detJ = abs (det ([nodes(2:4,:) - nodes(1,:)]));
%! forces = [1 2 3; -1 4 0; 2 -2 1; 0.5 0 -3];
%! b = solid_call ("tetra4", 100, nodes, 1, 2, zeros (48, 1), forces', zeros (8, 1));
%! assert (node_forces (b), forces * detJ / 24, 1e-14);
%! f = 4;
%! [area, ~] = solid_face_area (e, nodes, f);
%! T = [1 0 2; 3 -1 0; 0 2 -2]; # one row per face node
%! b = solid_call ("tetra4", 100, nodes, 1, 2, face_loads (e, f, T', 0), zeros (12, 1), ...
%!                 face_flags (e, f, 1, 0));
%! assert (node_forces (b)(e.faces{f},:), T * area / 3, 1e-14);

%!test
%! ## Face flags (traction flag a, pressure flag b): the face is loaded when one of them is
%! ## positive; then tractions act when a is non-zero and the pressure when b is non-zero.
%! e = solid_element ("hexa8");
%! t = [1; 2; 3];
%! cases = [1 0 1 0; 0 1 0 1; 1 1 1 1; -1 1 1 1; 1 -1 1 1;
%!          -1 0 0 0; 0 -1 0 0; 0 0 0 0; -1 -1 0 0; 2 0 1 0];
%! for k = 1:rows (cases)
%!   [a, b, tractions, pressure] = num2cell (cases(k,:)){:};
%!   load = solid_call ("hexa8", 100, e.nodes, 1, 2, face_loads (e, 4, t, 1), ...
%!                      zeros (24, 1), face_flags (e, 4, a, b));
%!   assert_near (sum (node_forces (load), 1), tractions * t' + pressure * [0 0 1], 1e-14, ...
%!                "flags (%d, %d)", a, b);
%! endfor

%!test
%! ## Volume forces and face loads add into one vector.
%! e = solid_element ("hexa20");
%! nodes = solid_geometry ("hexa20", "skewed");
%! in5 = face_loads (e, 2, [0; 0; 0], 1) + face_loads (e, 5, [1; 0; 0], 0);
%! in6 = repmat ([0; 0; -1], 20, 1);
%! flags = face_flags (e, 2, 0, 1) + face_flags (e, 5, 1, 0);
%! both = solid_call ("hexa20", 100, nodes, 1, 2, in5, in6, flags);
%! parts = solid_call ("hexa20", 100, nodes, 1, 2, in5, 0 * in6, flags) ...
%!         + solid_call ("hexa20", 100, nodes, 1, 2, 0 * in5, in6, 0 * flags);
%! assert (both, parts, 1e-14);
