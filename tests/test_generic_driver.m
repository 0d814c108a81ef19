## The generic element driver vl_mk "matrixintegrat" with rule tables: a linear hexahedron whose
## stiffness and mass come from its shape tables and rule table, checked against mechanics
## (rigid-body modes, total mass, exact strain energies and loads, Schur complements), its three
## modes (one element, assembly in place, energies), the callback strategy, and its messages.

%!function [Node, NodePos, volume] = box_mesh (nx, ny, nz)
%!  ## nx x ny x nz hexahedra filling [0, nx] x [0, ny/2] x [0, 3nz/2]. Nodes off the boundary
%!  ## planes of an axis move along that axis, so that the box keeps its planar faces and exact
%!  ## volume while its elements are distorted. Node rows run in reverse order of the node
%!  ## numbers, so that NodePos must be read as rows.
%!  [i, j, k] = ndgrid (0:nx, 0:ny, 0:nz);
%!  inner = @(a, n) a > 0 & a < n;
%!  x = i + 0.2 * inner (i, nx) .* sin (j + 2 * k);
%!  y = 0.5 * j + 0.1 * inner (j, ny) .* cos (i + k);
%!  z = 1.5 * k + 0.3 * inner (k, nz) .* sin (i - j + 0.5);
%!  nnode = numel (x);
%!  row = nnode:-1:1;
%!  Node = zeros (nnode, 7);
%!  Node(row, :) = [(1:nnode)' zeros(nnode, 3) x(:) y(:) z(:)];
%!  [ei, ej, ek] = ndgrid (0:nx-1, 0:ny-1, 0:nz-1);
%!  n = @(di, dj, dk) 1 + (ei(:) + di) + (nx + 1) * ((ej(:) + dj) + (ny + 1) * (ek(:) + dk));
%!  nodes = [n(0,0,0) n(1,0,0) n(1,1,0) n(0,1,0) n(0,0,1) n(1,0,1) n(1,1,1) n(0,1,1)]';
%!  NodePos = int32 (reshape (row(nodes), size (nodes)));
%!  volume = nx * ny * nz * 0.75;
%!endfunction

%!function DofPos = dof_positions (NodePos)
%!  ## 0-based global DOF 3 (row - 1) + c of component c of each element node, component by
%!  ## component as the element matrix is ordered.
%!  r = 3 * (double (NodePos) - 1);
%!  DofPos = int32 ([r; r + 1; r + 2]);
%!endfunction

%!function P = pattern (DofPos, ndof)
%!  d = double (DofPos) + 1;
%!  P = spones (sparse (repmat (d, 24, 1), kron (d, ones (24, 1)), 1, ndof, ndof));
%!endfunction

%!function S = element_sum (Ke, DofPos, ndof)
%!  ## The assembled matrix from element matrices (24 x 24 x nel), by sparse().
%!  d = double (DofPos) + 1;
%!  S = sparse (repmat (d, 24, 1), kron (d, ones (24, 1)), reshape (Ke, 576, []), ndof, ndof);
%!endfunction

%!function R = rigid_modes (X)
%!  ## The six rigid-body motions of the nodes X (one row each) as columns, component by
%!  ## component (all x, then all y, then all z).
%!  n = rows (X);
%!  R = [kron(eye (3), ones (n, 1)), zeros(3 * n, 3)];
%!  for a = 1:3
%!    U = cross (repmat ((1:3) == a, n, 1), X, 2);
%!    R(:, 3 + a) = U(:);
%!  endfor
%!endfunction

%!function point = points (nel, matdes)
%!  point = repmat (int32 ([0; 0; 0; 3; matdes; 0; 0]), 1, nel);
%!endfunction

%!function varargout = one_element (e, NodePos, Node, point, integ, constit, ec, varargin)
%!  [varargout{1:nargout}] = vl_mk ("matrixintegrat", e, NodePos, Node, point, integ, constit,
%!                                  [], [], [], ec, varargin{:});
%!endfunction

%!function Ke = element_matrices (NodePos, Node, matdes, constit, ec)
%!  nel = columns (NodePos);
%!  Ke = zeros (24, 24, nel);
%!  point = points (nel, matdes);
%!  for e = 1:nel
%!    Ke(:, :, e) = one_element (e, NodePos, Node, point, int32 ([0; 0; 24]), constit, ec);
%!  endfor
%!endfunction

%!function msg = failure (varargin)
%!  msg = "no error";
%!  try
%!    [~] = vl_mk ("matrixintegrat", varargin{:});
%!  catch err
%!    msg = err.message;
%!  end_try_catch
%!endfunction

## One element ----------------------------------------------------------------------------------

%!test
%! ## A parallelepiped: symmetric stiffness with exactly the six rigid-body modes as null space;
%! ## the mass of MatDes 0 (output 2) sums to density x volume per component, and its
%! ## stiffness (output 1) is the MatDes 1 one.
%! A = [2 0.5 0.1; 0.2 1.5 -0.3; 0.1 0.4 3];
%! X = [0 0 0; 1 0 0; 1 1 0; 0 1 0; 0 0 1; 1 0 1; 1 1 1; 0 1 1] * A' + [5 -2 1];
%! Node = [(1:8)' zeros(8, 3) X];
%! c = hexa_law (210, 0.3, 7.8);
%! ec = generic_hexa ();
%! [k, m] = one_element (1, int32 ((1:8)'), Node, points (1, 0), int32 ([0; 0; 24]), c, ec);
%! assert (issymmetric (k, 1e-13 * norm (k)));
%! assert (k * rigid_modes (X), zeros (24, 6), 1e-11 * norm (k));
%! ev = eig ((k + k') / 2);
%! assert (sum (abs (ev) < 1e-10 * max (ev)), 6);
%! assert (min (ev(abs (ev) >= 1e-10 * max (ev))) > 0);
%! V = det (A);
%! assert (issymmetric (m, 1e-15));
%! T = kron (eye (3), ones (8, 1));
%! assert (T' * m * T, 7.8 * V * eye (3), 1e-12);
%! k1 = one_element (1, int32 ((1:8)'), Node, points (1, 1), int32 ([0; 0; 24]), c, ec);
%! assert (k1, k);
%! m2 = one_element (1, int32 ((1:8)'), Node, points (1, 2), int32 ([0; 0; 24]), c, ec);
%! assert (m2, m);

%!test
%! ## The classical "hexa8" of the same geometry, law and Gauss rule gives the same stiffness
%! ## and mass entry by entry, once its node-by-node DOFs are ordered component by component.
%! c = hexa_law (210, 0.3, 7.8);
%! p = reshape (reshape (1:24, 8, 3)', [], 1);
%! for kind = {"reference", "skewed", "perturbed"}
%!   X = solid_geometry ("hexa8", kind{1});
%!   Node = [(1:8)' zeros(8, 3) X];
%!   [k, m] = one_element (1, int32 ((1:8)'), Node, points (1, 0), int32 ([0; 0; 24]), c,
%!                         generic_hexa ());
%!   [kc, mc] = solid_call ("hexa8", 0, X, c, 2);
%!   assert (k(p, p), packed_to_full (kc), 1e-13 * norm (k));
%!   assert (m(p, p), packed_to_full (mc), 1e-13 * norm (m));
%! endfor

%!test
%! ## Element number 2 of three computes column 2 only: entry 5 of its point column gets the
%! ## MatDes of the last pass (1), that of column 1 is restored to 0, column 3 is untouched;
%! ## NDN method 31 of column 1 turns columns 1 and 2 into method 3.
%! [Node, NodePos] = box_mesh (3, 1, 1);
%! ec = generic_hexa ();
%! c = hexa_law (100, 0.25, 2);
%! point = [int32([0; 0; 0; 31; 0; 0; 0]), int32([0; 0; 0; 31; 7; 0; 0]), int32([0; 0; 0; 31; 7; 0; 0])];
%! [k, m] = one_element (2, NodePos, Node, point, int32 ([0; 0; 24]), c, ec);
%! assert (point(4:5, :), int32 ([3 3 31; 0 1 7]));
%! Ke = element_matrices (NodePos, Node, 1, c, ec);
%! Me = element_matrices (NodePos, Node, 2, c, ec);
%! assert (k, Ke(:, :, 2));
%! assert (m, Me(:, :, 2));
%! assert (norm (k - Ke(:, :, 1)) > 1e-3 * norm (k));
%! ## The last node block and shape table of the pass stay in EltConst.
%! ec.nodeE = zeros (8, 4);
%! ec.nodeE(:, 4) = 1:8;
%! vl_mk ("matrixintegrat", 3, NodePos, Node, points (3, 1), int32 ([0; 0; 24]), c, [], [], [], ec);
%! assert (ec.nodeE, [Node(NodePos(:, 3), 5:7) (1:8)']);
%! assert (ec.w(:, 4)' * ec.jdet > 0);

%!test
%! ## Given EltConst.ke and .me receive the matrices in place and are copied to the outputs;
%! ## GSize receives the sizes.
%! [Node, NodePos] = box_mesh (1, 1, 1);
%! ec = generic_hexa ();
%! ec.ke = zeros (24);
%! ec.me = zeros (24);
%! ec.GSize = zeros (7, 1, "int32");
%! gstate = struct ("Y", zeros (5, 2));
%! c = hexa_law (100, 0.25, 2);
%! [k, m] = vl_mk ("matrixintegrat", 1, NodePos, Node, points (1, 0), int32 ([0; 0; 24]), c,
%!                 gstate, [], zeros (8, 2), ec);
%! assert (ec.GSize', int32 ([8 8 8 8 2 5 7]));
%! assert (ec.ke, k);
%! assert (ec.me, m);
%! assert (k, element_matrices (NodePos, Node, 1, c, ec));

## Rule tables -----------------------------------------------------------------------------------

%!function k = one_rule (rule, ldk, constit = [3; 5; 7; 11; 13; 17], NDN = [1 2 3 4; 5 6 7 8])
%!  ## One element of NDN method 0 (the tables are the caller's) with a hand-made rule table:
%!  ## 2 shape functions at 2 points of weights 2 and 4 and jdet 0.5 and 0.25.
%!  ec = struct ("NDN", NDN, "jdet", [0.5; 0.25], "w", [zeros(2, 3) [2; 4]],
%!               "VectMap", int32 ((1:ldk)'), "MatrixIntegrationRule", {{int32(rule)}});
%!  k = vl_mk ("matrixintegrat", 1, int32 (1), zeros (1, 7), int32 ([0; 0; 0; 0; 1; 0; 0]),
%!             int32 ([0; 0; ldk]), constit, [], [], [], ec);
%!endfunction

%!test
%! ## Each term adds sign x weight x jdet x coefficient x (row factor)(column factor)' into its
%! ## block, coefficients stepping by column 6 from point to point.
%! n = @(c) [1 2 3 4; 5 6 7 8](:, c + 1);
%! assert (one_rule ([0 0 0 0 0 0 1 0], 2), 3 * n(0) * n(0)');      # 2 x 0.5 x 3
%! assert (one_rule ([0 0 0 0 0 0 0 0], 2), zeros (2));
%! assert (one_rule ([0 0 1 3 -5 0 1 0], 2), -17 * n(1) * n(3)');
%! assert (one_rule ([0 0 0 2 1 0 2 0], 2), 5 * n(0) * n(2)' + 5 * n(1) * n(3)');
%! assert (one_rule ([0 0 0 2 1 1 2 0], 2), 5 * n(0) * n(2)' + 7 * n(1) * n(3)');
%! assert (one_rule ([0 0 2 2 2 0 1 1], 2), 7 * n(2) * n(2)');    # point 1: 4 x 0.25 x 7
%! k = one_rule ([2 1 0 1 3 0 1 0; 0 0 0 0 0 0 1 0], 4);
%! expect = zeros (4);
%! expect(3:4, 2:3) = 11 * n(0) * n(1)';
%! expect(1:2, 1:2) = 3 * n(0) * n(0)';
%! assert (k, expect);
%! ## A zero coefficient skips the point (no 0 x Inf), a NaN one does not.
%! assert (one_rule ([0 0 2 2 0 0 1 0], 2, [0; 1], [1 2 Inf 4; 5 6 7 8]), zeros (2));
%! assert (all (isnan (one_rule ([0 0 0 0 0 0 1 0], 2, NaN))(:)));

## Assembly ---------------------------------------------------------------------------------------

%!test
%! ## A distorted 2 x 2 x 2 mesh assembled in place into its pattern: the sum of the element
%! ## matrices, exactly six zero-energy modes, total mass density x volume; MatDes 0 adds the
%! ## mass and then the stiffness into the same matrix.
%! [Node, NodePos, V] = box_mesh (2, 2, 2);
%! nel = columns (NodePos);
%! ndof = 3 * rows (Node);
%! DofPos = dof_positions (NodePos);
%! P = pattern (DofPos, ndof);
%! c = hexa_law (70, 0.33, 2.7);
%! ec = generic_hexa ();
%! asm = @(K, matdes) vl_mk ("matrixintegrat", DofPos, NodePos, Node, points (nel, matdes),
%!                           int32 ([0; 0; 24]), c, [], [], [], ec, zeros (ndof, 1), K,
%!                           int32 ([24 0 0]));
%! K = P * 1;
%! asm (K, 1);
%! K = K - P;
%! S = element_sum (element_matrices (NodePos, Node, 1, c, ec), DofPos, ndof);
%! assert (norm (K - S, 1), 0, 1e-12 * norm (S, 1));
%! Kf = full (K + K') / 2;
%! ev = eig (Kf);
%! assert (sum (abs (ev) < 1e-10 * max (ev)), 6);
%! X = Node(:, 5:7);
%! R = rigid_modes (X);
%! R = reshape (permute (reshape (R, rows (X), 3, 6), [2 1 3]), ndof, 6);   # node by node
%! assert (norm (Kf * R), 0, 1e-10 * norm (Kf));
%! M = P * 1;
%! asm (M, 2);
%! M = M - P;
%! T = kron (ones (rows (X), 1), eye (3));
%! assert (full (T' * M * T), 2.7 * V * eye (3), 1e-12);
%! KM = P * 1;
%! asm (KM, 0);
%! assert (norm (KM - P - K - M, 1), 0, 1e-12 * norm (S, 1));

%!test
%! ## Volume loads of RhsDefinition: a constant field (bx, by, bz) at the nodes loads column 2
%! ## of def in place with a total of b x volume per component; rows of other types are
%! ## ignored, a local-frame row with a zero field does not fail, and MatDes 2 loads nothing.
%! [Node, NodePos, V] = box_mesh (2, 1, 2);
%! nel = columns (NodePos);
%! nnode = rows (Node);
%! ndof = 3 * nnode;
%! DofPos = dof_positions (NodePos);
%! P = pattern (DofPos, ndof);
%! b = [0.5 -2 3];
%! info = struct ("data", [b' * ones(1, nnode); zeros(1, nnode)], "NodePos", NodePos,
%!                "lab", {{"bx", "by", "bz", "zero"}});
%! ec = generic_hexa ();
%! ec.RhsDefinition = int32 ([101 0 1 0 0 0 -1 0 8; 101 8 1 0 1 0 -1 0 8; 101 16 1 0 2 0 -1 0 8
%!                            100 1e6 1e6 1e6 1e6 1e6 -1 1e6 1e6; 102 -9 0 0 -9 0 -1 0 8
%!                            101 24 1 0 0 0 0 0 8]);
%! c = hexa_law (70, 0.33, 2.7);
%! for matdes = [1 2]
%!   def = zeros (ndof, 2);
%!   K = P * 1;
%!   vl_mk ("matrixintegrat", DofPos, NodePos, Node, points (nel, matdes), int32 ([0; 0; 24]),
%!          c, [], [], info, ec, def, K, int32 ([24 0 0]));
%!   assert (def(:, 1), zeros (ndof, 1));
%!   if (matdes == 1)
%!     assert (sum (reshape (def(:, 2), 3, nnode), 2), V * b', 1e-12);
%!   else
%!     assert (def(:, 2), zeros (ndof, 1));
%!   endif
%! endfor
%! ## Without a rule table for the pass, RhsDefinition alone loads def and the element
%! ## matrices add nothing.
%! ec.MatrixIntegrationRule = {int32(zeros (0, 8))};
%! def = zeros (ndof, 2);
%! K = P * 1;
%! vl_mk ("matrixintegrat", DofPos, NodePos, Node, points (nel, 1), int32 ([0; 0; 24]), c, [],
%!        [], info, ec, def, K, int32 ([24 0 0]));
%! assert (sum (reshape (def(:, 2), 3, nnode), 2), V * b', 1e-12);
%! assert (K, P);
%! ## A load in the local frame is not available.
%! info.data(4, :) = 1;
%! msg = failure (DofPos, NodePos, Node, points (nel, 1), int32 ([0; 0; 24]), c, [], [], info, ec,
%!                zeros (ndof, 2), P * 1, int32 ([24 0 0]));
%! assert (msg, "vl_mk: .bas not implemented");

%!test
%! ## DOF position -1 drops the row and column and its right-hand side entry; an entry absent
%! ## from the pattern goes to the missing-entry log while it is open.
%! [Node, NodePos] = box_mesh (1, 1, 1);
%! DofPos = dof_positions (NodePos);
%! DofPos(1, 1) = -1;
%! ec = generic_hexa ();
%! ec.RhsDefinition = int32 ([101 0 1 0 0 0 -1 0 8]);
%! info = ones (8, 1);
%! c = hexa_law (70, 0.33, 2.7);
%! full_list = dof_positions (NodePos);
%! g = full_list(1, 1);
%! P = pattern (full_list, 24);
%! P(g + 1, :) = 0;
%! P(:, g + 1) = 0;
%! Q = spones (P);
%! K = Q * 1;
%! def = zeros (24, 2);
%! vl_mk ("matrixintegrat", DofPos, NodePos, Node, points (1, 1), int32 ([0; 0; 24]), c, [], [],
%!        info, ec, def, K, int32 ([24 0 0]));
%! k = one_element (1, NodePos, Node, points (1, 1), int32 ([0; 0; 24]), c, ec);
%! d = double (DofPos) + 1;
%! keep = d > 0;
%! expect = zeros (24);
%! expect(d(keep), d(keep)) = k(keep, keep);
%! assert (full (K - Q), expect, 1e-12 * norm (k));
%! assert (def(g + 1, 2), 0);
%! assert (sum (def(:, 2)), 0.75 * 7 / 8, 1e-14);
%! ## With the full DOF list, the log receives the non-zero entries of that row and column.
%! K = Q * 1;
%! evalc ("vl_mk ('initmissing', 2, 4)");
%! out = evalc (["vl_mk ('matrixintegrat', full_list, NodePos, Node, points (1, 1), ", ...
%!               "int32 ([0; 0; 24]), c, [], [], info, ec, zeros (24, 2), K, int32 ([24 0 0]));"]);
%! evalc ("log = vl_mk ('getmissing'); vl_mk ('initmissing', 0, 0); vl_mk ('getmissing');");
%! assert (strncmp (out, "new alloc: 8\n", 13));
%! assert (columns (log), nnz (k(1, :)) + nnz (k(:, 1)) - (k(1, 1) != 0));
%! assert (all (log(1, :) == g | log(2, :) == g));
%! assert (full (K - Q), expect, 1e-12 * norm (k));

## Energies -------------------------------------------------------------------------------------

%!test
%! ## Energy mode writes u'Ku of each element into its cEGI row of Ener: a homogeneous strain
%! ## field gives the exact strain energy of the box in total; a complex field the sum of the
%! ## real and imaginary energies; a non-empty DofMap reads the field through VectMap.
%! [Node, NodePos, V] = box_mesh (2, 2, 1);
%! nel = columns (NodePos);
%! ndof = 3 * rows (Node);
%! DofPos = dof_positions (NodePos);
%! E = 70;
%! nu = 0.33;
%! c = hexa_law (E, nu, 2.7);
%! ec = generic_hexa ();
%! G = [0.1 0.02 -0.03; 0.04 -0.05 0.01; 0 0.03 0.08];
%! eps = (G + G') / 2;
%! U = Node(:, 5:7) * G';
%! u = reshape (U', ndof, 1);
%! w = sin (1:ndof)';
%! energy = V * (c(6) * trace (eps) ^ 2 + 2 * c(7) * sum (eps(:) .^ 2));
%! cEGI = int32 (nel:-1:1);
%! out = struct ("cEGI", cEGI, "Ener", zeros (nel + 1, 3));
%! vl_mk ("matrixintegrat", DofPos, NodePos, Node, points (nel, 1), int32 ([0; 0; 24]), c, [],
%!        [], [], ec, [u w u + 1i * w], out, int32 ([24 -1 0]));
%! assert (sum (out.Ener(:, 1)), energy, 1e-13 * energy);
%! Ke = element_matrices (NodePos, Node, 1, c, ec);
%! d = double (DofPos) + 1;
%! for e = 1:nel
%!   ue = u(d(:, e));
%!   we = w(d(:, e));
%!   expect = [ue' * Ke(:, :, e) * ue, we' * Ke(:, :, e) * we];
%!   assert (out.Ener(cEGI(e), :), [expect sum(expect)], 1e-12 * max (expect));
%! endfor
%! assert (out.Ener(nel + 1, :), zeros (1, 3));
%! ## A DOF position -1 contributes 0 to the gathered field.
%! DofPos(1, 1) = -1;
%! out = struct ("cEGI", cEGI, "Ener", zeros (nel, 1));
%! vl_mk ("matrixintegrat", DofPos, NodePos, Node, points (nel, 1), int32 ([0; 0; 24]), c, [],
%!        [], [], ec, u, out, int32 ([24 -1 0]));
%! ue = [0; u(d(2:end, 1))];
%! assert (out.Ener(cEGI(1)), ue' * Ke(:, :, 1) * ue, 1e-12 * abs (out.Ener(cEGI(1))));
%! DofPos(1, 1) = d(1, 1) - 1;
%! p = [9:24 1:8]';
%! ec.VectMap = int32 (p);
%! out = struct ("cEGI", cEGI, "Ener", zeros (nel, 1));
%! vl_mk ("matrixintegrat", DofPos, NodePos, Node, points (nel, 1), int32 ([0; 0; 24]), c, [],
%!        int32 (1), [], ec, w, out, int32 ([24 -1 0]));
%! for e = 1:nel
%!   we = w(d(p, e));
%!   assert (out.Ener(cEGI(e)), we' * Ke(:, :, e) * we, 1e-12 * abs (out.Ener(cEGI(e))));
%! endfor

## Condensation ---------------------------------------------------------------------------------

%!function ec = skewed_const ()
%!  ## The hexahedron with a term that makes its stiffness non-symmetric (mu N' d/dx into the
%!  ## x-y block).
%!  ec = generic_hexa ();
%!  ec.MatrixIntegrationRule{1}(end+1, :) = int32 ([0 8 0 8 6 0 8 0]);
%!endfunction

%!test
%! ## Condensing the DOFs of node 8 (listed last in CondenseInd) leaves the Schur complement of
%! ## the reordered matrix in the first 21 x 21 entries, for symmetric and non-symmetric
%! ## element matrices alike.
%! [Node, NodePos] = box_mesh (1, 1, 1);
%! c = hexa_law (100, 0.25, 2);
%! ind = [setdiff(0:23, [7 15 23]) 7 15 23];
%! for ec = {generic_hexa(), skewed_const()}
%!   ec = ec{1};
%!   k = one_element (1, NodePos, Node, points (1, 1), int32 ([0; 0; 24]), c, ec);
%!   A = k(ind + 1, ind + 1);
%!   schur = A(1:21, 1:21) - A(1:21, 22:24) * (A(22:24, 22:24) \ A(22:24, 1:21));
%!   ec.Ncondense = 3.7;
%!   ec.CondenseMat = zeros (24);
%!   ec.CondenseInd = int32 (ind);
%!   kc = one_element (1, NodePos, Node, points (1, 1), int32 ([0; 0; 21]), c, ec);
%!   assert (size (kc), [24 24]);
%!   assert (reshape (kc(1:441), 21, 21), schur, 1e-12 * norm (k));
%! endfor
%! assert (norm (schur - schur') > 1e-3 * norm (schur));

%!test
%! ## A pass that computes no element is not condensed: the mass pass of a MatDes-0 request
%! ## whose mass rule table is empty leaves m zero, the stiffness pass condenses.
%! [Node, NodePos] = box_mesh (1, 1, 1);
%! c = hexa_law (100, 0.25, 2);
%! ec = generic_hexa ();
%! k = one_element (1, NodePos, Node, points (1, 1), int32 ([0; 0; 24]), c, ec);
%! ec.MatrixIntegrationRule{2} = int32 (zeros (0, 8));
%! ec.Ncondense = 3;
%! ec.CondenseMat = zeros (24);
%! ec.CondenseInd = int32 (0:23);
%! [kc, m] = one_element (1, NodePos, Node, points (1, 0), int32 ([0; 0; 21]), c, ec);
%! assert (m, zeros (24));
%! schur = k(1:21, 1:21) - k(1:21, 22:24) * (k(22:24, 22:24) \ k(22:24, 1:21));
%! assert (reshape (kc(1:441), 21, 21), schur, 1e-12 * norm (k));

%!test
%! ## In assembly mode the condensed matrix (n = 21) is what is assembled.
%! [Node, NodePos] = box_mesh (1, 1, 1);
%! c = hexa_law (100, 0.25, 2);
%! ec = generic_hexa ();
%! ec.Ncondense = 3;
%! ec.CondenseMat = zeros (24);
%! ec.CondenseInd = int32 (0:23);
%! kc = one_element (1, NodePos, Node, points (1, 1), int32 ([0; 0; 21]), c, ec);
%! DofPos = dof_positions (NodePos);
%! d = DofPos(1:21);
%! P = spones (sparse (ones (24)));
%! K = P * 1;
%! vl_mk ("matrixintegrat", DofPos, NodePos, Node, points (1, 1), int32 ([0; 0; 21]), c, [], [],
%!        [], ec, zeros (24, 1), K, int32 ([21 0 0]));
%! expect = zeros (24);
%! expect(d + 1, d + 1) = reshape (kc(1:441), 21, 21);
%! assert (full (K - P), expect, 1e-12 * norm (kc(:)));

## Nodal fields -----------------------------------------------------------------------------------

%!test
%! ## InfoAtNode as a structure: nodeE rebuilt from data through its NodePos, nodeEt codes from
%! ## the labels, the v1x column published in pEC word 0; as a plain matrix: one row per
%! ## element node.
%! [Node, NodePos] = box_mesh (2, 1, 1);
%! nnode = rows (Node);
%! data = [1:nnode; 10 * (1:nnode); 100 * (1:nnode); -(1:nnode)];
%! info = struct ("data", data, "NodePos", NodePos, "lab", {{"T", "v1x", "v1y", "v1z"}});
%! ec = generic_hexa ();
%! ec.nodeE = zeros (8, 9);
%! ec.nodeEt = zeros (9, 1, "int32");
%! ec.pEC = zeros (11, 1);
%! vl_mk ("matrixintegrat", 2, NodePos, Node, points (2, 1), int32 ([0; 0; 24]), hexa_law (1, 0, 1),
%!        [], [], info, ec);
%! r = NodePos(:, 2);
%! assert (ec.nodeE, [Node(r, 5:7) zeros(8, 1) data(:, r)' zeros(8, 1)]);
%! code = @(s) double (s) * 256 .^ (0:numel (s) - 1)';
%! assert (ec.nodeEt', int32 ([0 0 0 0 84 code("v1x") code("v1y") code("v1z") 0]));
%! assert (typecast (ec.pEC(1:2), "int32"), int32 ([5; 0; 4; 0]));
%! plain = [zeros(8, 2); reshape(1:16, 8, 2)];
%! ec = generic_hexa ();
%! ec.nodeE = zeros (8, 6);
%! vl_mk ("matrixintegrat", 2, NodePos, Node, points (2, 1), int32 ([0; 0; 24]), hexa_law (1, 0, 1),
%!        [], [], plain, ec);
%! assert (ec.nodeE(:, 5:6), reshape (1:16, 8, 2));

## Strategies ------------------------------------------------------------------------------------

%!function out = record_call (varargin)
%!  global seen
%!  seen{end+1} = varargin;
%!  out = struct ("ke", reshape (1:576, 24, 24) + numel (seen));
%!endfunction

%!test
%! ## The callback receives its 10 inputs in order (point, integ, constit, gstate, DofMap,
%! ## InfoAtNode, EltConst, def, [element jMat], input 1); its ke is assembled, once per pass
%! ## of a MatDes-0 request, while one-element mode leaves output 1 zero.
%! global seen
%! seen = {};
%! [Node, NodePos] = box_mesh (2, 1, 1);
%! DofPos = dof_positions (NodePos);
%! ndof = 3 * rows (Node);
%! ec = rmfield (generic_hexa (), "MatrixIntegrationRule");
%! ec.material = "callback";
%! ec.fHandle = @record_call;
%! c = hexa_law (1, 0, 1);
%! gstate = rand (3);
%! info = rand (16, 1);
%! def = rand (ndof, 1);
%! P = pattern (DofPos, ndof);
%! K = P * 1;
%! vl_mk ("matrixintegrat", DofPos, NodePos, Node, points (2, 0), int32 ([0; 0; 24]), c,
%!        gstate, int32 ([]), info, ec, def, K, int32 ([24 0 0]));
%! assert (numel (seen), 4);
%! for call = 1:4
%!   in = seen{call};
%!   assert (numel (in), 10);
%!   assert (in(2:6), {int32([0; 0; 24]), c, gstate, int32([]), info});
%!   assert (func2str (in{7}.fHandle), func2str (ec.fHandle));
%!   assert (in{8}, def);
%!   assert (in{9}, [mod(call - 1, 2), 2 + (call > 2)]);
%!   assert (in{10}, DofPos);
%!   assert (in{1}([1:4 6 7], :), points (2, 0)([1:4 6 7], :));
%! endfor
%! ke = @(n) reshape (1:576, 24, 24) + n;
%! S = element_sum (cat (3, ke (1) + ke (3), ke (2) + ke (4)), DofPos, ndof);
%! assert (K - P, S);
%! seen = {};
%! k = one_element (2, NodePos, Node, points (2, 1), int32 ([0; 0; 24]), c, ec);
%! assert (k, zeros (24));
%! assert (seen{1}(8:10), {[], [1 4], 2});
%! clear -global seen

%!function out = bad_callback (varargin)
%!  global reply
%!  out = reply;
%!endfunction

%!function out = failing_callback (varargin)
%!  error ("callback failed");
%!endfunction

%!test
%! ## An error in the callback ends the call with its message; the next call runs normally.
%! [Node, NodePos] = box_mesh (1, 1, 1);
%! ec = rmfield (generic_hexa (), "MatrixIntegrationRule");
%! ec.material = "callback";
%! ec.fHandle = @failing_callback;
%! args = {1, NodePos, Node, points(1, 1), int32([0; 0; 24]), hexa_law(1, 0, 1), [], [], []};
%! assert (failure (args{:}, ec), "callback failed");
%! assert (size (vl_mk ("matrixintegrat", args{:}, generic_hexa ())), [24 24]);

%!test
%! ## A callback result that is not a structure with an element-sized double ke ends the call.
%! global reply
%! [Node, NodePos] = box_mesh (1, 1, 1);
%! ec = rmfield (generic_hexa (), "MatrixIntegrationRule");
%! ec.material = "callback";
%! ec.fHandle = @bad_callback;
%! cases = {5, "callback must return a structure with field ke"
%!          struct("k", 1), "callback must return a structure with field ke"
%!          struct("ke", zeros(23)), "callback ke does not match the element matrix"
%!          struct("ke", int32(zeros(24))), "callback ke does not match the element matrix"};
%! for j = 1:rows (cases)
%!   reply = cases{j, 1};
%!   msg = failure (1, NodePos, Node, points (1, 1), int32 ([0; 0; 24]), hexa_law (1, 0, 1), [], [], [],
%!                  ec);
%!   assert (msg, ["vl_mk: " cases{j, 2}]);
%! endfor
%! clear -global reply

%!test
%! ## material: with a rule table and no fHandle it is not read; "Elastic3DNL" without a table
%! ## computes no element; the strategies not in this build, unknown words and words that only
%! ## begin with a known one end the call.
%! [Node, NodePos] = box_mesh (1, 1, 1);
%! args = @(ec, matdes) {1, NodePos, Node, points(1, matdes), int32([0; 0; 24]), hexa_law(1, 0, 1), ...
%!                       [], [], [], ec};
%! ec = generic_hexa ();
%! ec.material = 5;
%! a = args (ec, 1);
%! assert (failure (a{:}), "no error");
%! ec = rmfield (generic_hexa (), "MatrixIntegrationRule");
%! ec.material = "Elastic3DNL";
%! ec.NDN(:) = 7;
%! a = args (ec, 1);
%! k = vl_mk ("matrixintegrat", a{:});
%! assert (k, zeros (24));
%! assert (all (ec.NDN(:) == 7));
%! cases = {"Elastic3DNL", 5, "Elastic3DNL strategy not supported"
%!          "hyperelastic", 1, "hyperelastic strategy not supported"
%!          "fs_matrix", 1, "fs_matrix strategy not supported"
%!          "callbackX", 1, " not supported"
%!          "Elastic3DNL_long_word", 1, " not supported"};
%! for j = 1:rows (cases)
%!   ec.material = cases{j, 1};
%!   a = args (ec, cases{j, 2});
%!   out = evalc ("msg = failure (a{:});");
%!   assert (msg, ["vl_mk: " cases{j, 3}]);
%! endfor
%! assert (out, ".material='Elastic3DNL_lo'");

## Messages ---------------------------------------------------------------------------------------

%!test
%! ## Only the first 14 characters of the command word count.
%! [Node, NodePos] = box_mesh (1, 1, 1);
%! args = {1, NodePos, Node, points(1, 1), int32([0; 0; 24]), hexa_law(1, 0, 1), [], [], [], generic_hexa()};
%! assert (vl_mk ("matrixintegrate_more", args{:}), vl_mk ("matrixintegrat", args{:}));
%! evalc ("vl_mk ('matrixintegra', args{:})", "msg = lasterr ();");
%! assert (msg, "vl_mk: Not a valid vl_mk call");

%!test
%! ## The driver's messages, in the order of its tests.
%! [Node, NodePos] = box_mesh (2, 1, 1);
%! ec = generic_hexa ();
%! c = hexa_law (1, 0, 1);
%! integ = int32 ([0; 0; 24]);
%! base = {1, NodePos, Node, points(2, 1), integ, c, [], [], [], ec};
%! with = @(k, v) [base(1:k-1), {v}, base(k+1:end)];
%! info = struct ("data", zeros (2, 12), "NodePos", NodePos, "lab", {{"a", "b"}});
%! noMIR = rmfield (ec, "MatrixIntegrationRule");
%! cases = {
%!   with(2, double(NodePos)), "NodePos must be int32"
%!   with(10, 1), "EltConst must be a structure"
%!   with(10, struct("N", {})), "EltConst must not be empty"
%!   with(9, rmfield(info, "data")), "IntoAtNode.data must be full"
%!   with(9, setfield(info, "data", sparse(2, 12))), "IntoAtNode.data must be full"
%!   with(9, setfield(info, "NodePos", double(NodePos))), "IntoAtNode.NodePos must be int32"
%!   with(9, setfield(info, "NodePos", NodePos + 12)), ".NodePos points to columns"
%!   with(9, setfield(info, "lab", {"a"})), "IntoAtNode.lab must be a cell of length nField"
%!   with(10, setfield(ec, "nodeE", zeros(7, 4))), "EltConst.nodeE and NodePos are inconsistent"
%!   base(1:9), "11 input arguments needed"
%!   with(10, rmfield(ec, "VectMap")), "Missing VectMap field"
%!   with(10, setfield(ec, "VectMap", 1:24)), "VectMap must be int32"
%!   with(5, int32([0; 0; 0])), "Mk cannot be 0"
%!   with(10, noMIR), "Not a supported MatrixIntegrationRule 1"
%!   with(10, setfield(noMIR, "material", "callback")), "fHandle not defined"
%!   with(7, struct("X", 1)), " missing gstate.Y field"
%!   with(4, points(2, 1) + int32([0; 0; 0; 2; 0; 0; 0])), "Not a supported NDN method"
%! };
%! for j = 1:rows (cases)
%!   evalc ("msg = failure (cases{j, 1}{:});");
%!   assert (msg, ["vl_mk: " cases{j, 2}]);
%! endfor
%! args = with (9, info);
%! args{10} = setfield (ec, "nodeE", zeros (8, 5));
%! assert (failure (args{:}), "vl_mk: nodeE must have at least 4+NInfoAtNode columns");
%! args{10} = setfield (ec, "nodeE", zeros (8, 6));
%! assert (failure (args{:}, zeros (8, 1)), "no error");
%! assert (failure (with (4, points (2, 0)){:}), "vl_mk: m and k should be returned for MatDes 0");
%! out = evalc ("msg = failure (with (4, points (2, 1) + int32 ([0; 0; 0; 2; 0; 0; 0])){:});");
%! assert (out, "type=5");
%! ## A fault that only a later check would see leaves an earlier message in place.
%! a = with (4, points (2, 0));
%! a{10} = setfield (ec, "ke", zeros (3, 4));
%! assert (failure (a{:}), "vl_mk: m and k should be returned for MatDes 0");
%! a = with (10, noMIR);
%! a{2} = NodePos + 100;
%! assert (failure (a{:}), "vl_mk: Not a supported MatrixIntegrationRule 1");

%!test
%! ## Assembly and energy mode messages, and calls whose data lie outside their arrays: each
%! ## ends the call before the element loop writes anything.
%! [Node, NodePos] = box_mesh (2, 1, 1);
%! DofPos = dof_positions (NodePos);
%! ndof = 3 * rows (Node);
%! ec = generic_hexa ();
%! c = hexa_law (1, 0, 1);
%! integ = int32 ([0; 0; 24]);
%! P = pattern (DofPos, ndof);
%! energy = struct ("cEGI", int32 ([1 2]), "Ener", zeros (2, 1));
%! asm = {DofPos, NodePos, Node, points(2, 1), integ, c, [], [], [], ec, zeros(ndof, 1), P, ...
%!        int32([24 0 0])};
%! ener = asm;
%! ener([12 13]) = {energy, int32([24 -1 0])};
%! with = @(a, k, v) [a(1:k-1), {v}, a(k+1:end)];
%! far = DofPos;
%! far(3, 2) = ndof;
%! badrule = ec;
%! badrule.MatrixIntegrationRule{1}(1, 1) = 17;
%! nomap = setfield (ec, "VectMap", int32 ([]));
%! cases = {
%!   with(asm, 11, sparse(ndof, 1)), "def.def must be full"
%!   with(with(asm, 11, sparse(ndof, 1)), 12, full(P)), "def.def must be full"
%!   with(with(asm, 5, int32([0; 0; 0])), 10, setfield(ec, "RhsDefinition", 1)), "Mk cannot be 0"
%!   asm(1:12), "14 input arguments needed"
%!   with(ener, 4, points(2, 0)), "MatDes 0 not supported in energy mode"
%!   with(ener, 12, setfield(energy, "cEGI", int32([1 3]))), "cEGI entry outside Ener"
%!   with(ener, 12, setfield(energy, "cEGI", int32(1))), "cEGI must hold one entry per element"
%!   with(ener, 1, far), "DOF position outside def"
%!   with(asm, 1, far), "DOF number out of range"
%!   with(asm, 11, zeros(ndof - 1, 2)), "DOF position outside def"
%!   with(asm, 1, [DofPos DofPos]), "DofPos has more columns than NodePos or point"
%!   with(asm, 13, int32([25 0 0])), "n exceeds the element matrix"
%!   with(asm, 2, NodePos + 100), "NodePos entry outside Node"
%!   with(asm, 10, badrule), "rule table block outside the element matrix"
%!   with(asm, 6, c(1:6)), "rule table coefficient outside constit"
%!   with(asm, 10, setfield(ec, "w", ec.w(1:7, :))), "rule table point outside w and jdet"
%!   with(asm, 10, setfield(setfield(ec, "Ncondense", 2), "CondenseMat", zeros(3, 4))), "CondenseMat must be a square double matrix"
%!   with(asm, 10, setfield(setfield(ec, "Ncondense", 2), "CondenseMat", zeros(3))), "CondenseMat does not match the element matrix"
%!   with(asm, 12, full(P)), "K must be a sparse double matrix"
%!   with(asm, 13, [24 0 0]), "AssemblyInfo must be int32"
%!   with(with(asm, 10, nomap), 11, zeros(ndof, 2)), "VectMap shorter than the element vector"
%!   with(with(ener, 10, nomap), 8, int32(1)), "VectMap shorter than the element vector"
%! };
%! for j = 1:rows (cases)
%!   args = cases{j, 1};
%!   K = P * 1;
%!   if (numel (args) >= 12 && issparse (args{12}))
%!     args{12} = K;
%!   endif
%!   assert (failure (args{:}), ["vl_mk: " cases{j, 2}]);
%!   assert (K, P);
%! endfor
%! ## One element: its number must name a column of point and NodePos.
%! for e = [0 3 NaN]
%!   msg = failure (e, NodePos, Node, points (2, 1), integ, c, [], [], [], ec);
%!   assert (msg, "vl_mk: element number out of range");
%! endfor
