## "basis", "basiselt" and "xkx": element frames checked for orthonormality and orientation, the
## frames of a connectivity against those of each element, and the basis change against the
## product built in Octave.

%!function assert_frame (b, e1, in_plane)
%!  ## b is a right-handed orthonormal frame whose e1 lies along e1 and whose e2 lies in the
%!  ## plane of e1 and in_plane, on the side of in_plane.
%!  assert (size (b), [3 3]);
%!  assert (b' * b, eye (3), 1e-14);
%!  assert (det (b), 1, 1e-14);
%!  assert (b(:, 1), e1 / norm (e1), 1e-14);
%!  assert (abs (dot (b(:, 3), in_plane)) < 1e-13);
%!  assert (dot (b(:, 2), in_plane) > 0);
%!endfunction

%!function c = xkx (varargin)
%!  ## "xkx" warns on every call that vl_mk is to be used instead.
%!  lastwarn ("");
%!  evalc ("c = sp_ops ('xkx', varargin{:});");
%!  assert (lastwarn (), "Use VL_MK call instead of SP_OPS");
%!endfunction

%!function assert_xkx_error (text, nout, varargin)
%!  ## The warning is shown also when the call then fails.
%!  lastwarn ("");
%!  outs = cell (1, nout);
%!  call = "sp_ops ('xkx', varargin{:});";
%!  if (nout > 0)
%!    call = ["[outs{:}] = " call];
%!  endif
%!  try
%!    evalc (call);
%!    error ("expected the error '%s'", text);
%!  catch err
%!    assert (err.message, ["sp_ops: " text]);
%!  end_try_catch
%!  assert (lastwarn (), "Use VL_MK call instead of SP_OPS");
%!endfunction

%!function T = block_basis (X, n)
%!  ## X on every whole 3 x 3 diagonal block of an n x n matrix, 0 past the last whole block.
%!  T = blkdiag (kron (eye (floor (n / 3)), X), zeros (mod (n, 3)));
%!endfunction

%!function E = rigid_offsets (d, n)
%!  ## Rotation DOFs r of each 6-DOF node k receive d(:,k) x u of its translations u.
%!  E = eye (n);
%!  for k = 1:floor (n / 6)
%!    S = [0 -d(3,k) d(2,k); d(3,k) 0 -d(1,k); -d(2,k) d(1,k) 0];
%!    u = 6 * (k - 1) + (1:3);
%!    E(u, u + 3) = S.';
%!  endfor
%!endfunction

## basis

%!test
%! assert (sp_ops ("basis", [1; 0; 0], [0; 1; 0]), eye (3));
%! assert (sp_ops ("basis", [1 0 0], [0 1 0]), eye (3));
%! ## Parallel vectors and a zero x fall back on the axes.
%! assert (sp_ops ("basis", [1; 0; 0], [2; 0; 0]), eye (3));
%! assert (sp_ops ("basis", [0; 0; 0], [0; 1; 0]), eye (3));
%! b = sp_ops ("basis", [1; 1; 0], [2; 2; 0]);
%! assert (b, [1 0 1; 1 0 -1; 0 sqrt(2) 0] / sqrt (2), 1e-15);
%! ## Triangles: e1 along the first edge, e2 towards the third node; moving the nodes keeps it.
%! tri = [0 1 0; 0 0 1; 0 0 0];
%! assert (sp_ops ("basis", tri), eye (3));
%! assert (sp_ops ("basis", tri + [10; 20; 30]), eye (3));
%! rand ("seed", 7);
%! for k = 1:20
%!   x = rand (3, 1) - 0.5;
%!   y = rand (3, 1) - 0.5;
%!   assert_frame (sp_ops ("basis", x, y), x, y);
%!   P = rand (3, 6);
%!   b = sp_ops ("basis", P);
%!   assert_frame (b, P(:, 2) - P(:, 1), P(:, 3) - P(:, 1));
%!   assert (sp_ops ("basis", P(:, 1:3)), b);
%! endfor

%!test
%! ## Quadrilaterals: the frame of the diagonals, the corners about the centre in that frame.
%! square = [0 1 1 0; 0 0 1 1; 0 0 0 0];
%! [b, loc, ctr] = sp_ops ("basis", square);
%! assert (b, eye (3));
%! assert (loc, [-0.5 -0.5 0; 0.5 -0.5 0; 0.5 0.5 0; -0.5 0.5 0]);
%! assert (ctr, [0.5 0.5 0]);
%! rand ("seed", 8);
%! for k = 1:20
%!   P = rand (3, 8);
%!   [b, loc, ctr] = sp_ops ("basis", P);
%!   d1 = P(:, 3) - P(:, 1);
%!   d2 = P(:, 4) - P(:, 2);
%!   d1 /= norm (d1);
%!   d2 /= norm (d2);
%!   ## e1 bisects the diagonals, e3 is normal to both.
%!   assert_frame (b, d1 - d2, d1 + d2);
%!   assert (abs (b(:, 3)' * [d1 d2]) < 1e-13);
%!   assert (ctr, mean (P(:, 1:4), 2)', 1e-15);
%!   assert (loc, (P(:, 1:4) - ctr')' * b, 1e-14);
%!   assert (sp_ops ("basis", P(:, 1:4)), b);
%! endfor

%!test
%! ## Another number of inputs does nothing.
%! sp_ops ("basis");
%! sp_ops ("basis", 1, 2, 3);

%!error <^sp_ops: Input must be 3 by 1 vectors\.$> sp_ops ("basis", [1; 0; 0], [0 1 0])
%!error <^sp_ops: Input must be 3 by 1 vectors\.$> sp_ops ("basis", [1; 0], [0; 1])
%!error <^sp_ops: Input must be 3 by 1 vectors\.$> sp_ops ("basis", zeros (3, 0), zeros (3, 0))
%!error <^sp_ops: X must be full$> sp_ops ("basis", sparse ([1; 0; 0]), [0; 1; 0])
%!error <^sp_ops: Y must be full$> sp_ops ("basis", int32 ([1; 0; 0]), sparse ([0; 1; 0]))
%!error <^sp_ops: X must be double$> sp_ops ("basis", int32 ([1; 0; 0]), [0; 1; 0])
%!error <^sp_ops: Y must be double$> sp_ops ("basis", [1; 0; 0], single ([0; 1; 0]))
%!error <^sp_ops: Not a know number of nodes$> sp_ops ("basis", rand (3, 5))
%!error <^sp_ops: Not a know number of nodes$> sp_ops ("basis", rand (2, 5))
%!error <^sp_ops: Nodes must be a 3 x nn double$> sp_ops ("basis", rand (2, 4))
%!error <^sp_ops: Nodes must be a 3 x nn double$> sp_ops ("basis", int32 (ones (3, 3)))

## basiselt

%!test
%! ## Column e is the frame "basis" gives for the nodes of element e; only the corners are read.
%! rand ("seed", 9);
%! Node = rand (3, 12);
%! for nn = [3 4 6 8]
%!   corners = 3 + any (nn == [4 8]);
%!   Elt = zeros (nn, 5, "int32");
%!   for e = 1:5
%!     Elt(1:corners, e) = randperm (12, corners);
%!   endfor
%!   b = sp_ops ("basiselt", Node, Elt);
%!   assert (size (b), [9 5]);
%!   for e = 1:5
%!     assert (reshape (b(:, e), 3, 3), sp_ops ("basis", Node(:, Elt(1:corners, e))));
%!   endfor
%! endfor
%! ## The triangle moved keeps its frame; no element gives no frame.
%! Node = [0 1 0 10 11 10; 0 0 1 20 20 21; 0 0 0 30 30 30];
%! assert (sp_ops ("basiselt", Node, int32 ([1 4; 2 5; 3 6])), repmat (reshape (eye (3), 9, 1), 1, 2));
%! assert (size (sp_ops ("basiselt", Node, zeros (4, 0, "int32"))), [9 0]);

%!test
%! ## Node numbers outside the node matrix are rejected.
%! for elt = {[1; 2; 7], [0; 1; 2], [1; 2; 3; -1], [1 1; 2 2; 3 9]}
%!   assert_error ("sp_ops: Elt node number outside Node", @sp_ops, "basiselt", rand (3, 6), ...
%!                 int32 (elt{1}));
%! endfor

%!error <^sp_ops: 3 input arguments needed :  b=sp_ops\('basiselt',Node,Elt\)$> sp_ops ("basiselt", rand (3))
%!error <^sp_ops: Node must be full$> sp_ops ("basiselt", sparse (3, 3), int32 ([1; 2; 3]))
%!error <^sp_ops: Elt must be full$> sp_ops ("basiselt", rand (3), sparse ([1; 2; 3]))
%!error <^sp_ops: Node must have 3 rows$> sp_ops ("basiselt", rand (2, 3), int32 ([1; 2; 3]))
%!error <^sp_ops: Elt connectivity must be int32$> sp_ops ("basiselt", rand (3), [1; 2; 3])
%!error <^sp_ops: sp_ops\('basiselt',Node,Elt\) : unrecognized element$> sp_ops ("basiselt", rand (3, 5), int32 ((1:5)'))
%!error <^sp_ops: Node must be double$> sp_ops ("basiselt", int32 (ones (3)), int32 ([1; 2; 3]))

## xkx

%!test
%! assert (xkx (eye (3), eye (6)), eye (6));
%! ## An empty third input means no offsets.
%! assert (xkx (eye (3), eye (6), []), eye (6));
%! c = xkx (eye (3), eye (6), [0; 0; 1], 1);
%! expect = eye (6);
%! expect(2, 4) = -1;
%! expect(1, 5) = 1;
%! assert (c, expect);

%!test
%! ## Equal to the product with the block basis T (and the rigid offsets E) for each type, on
%! ## sizes with partial blocks, real and complex.
%! rand ("seed", 10);
%! X = sp_ops ("basis", rand (3, 1), rand (3, 1));
%! for sz = {[6 6], [7 13], [12 5], [13 19]}
%!   [M, N] = deal (sz{1}(1), sz{1}(2));
%!   K = rand (M, N) + 1i * rand (M, N);
%!   d = rand (3, floor (max (M, N) / 6));
%!   Tm = block_basis (X, M) * rigid_offsets (d, M);
%!   Tn = block_basis (X, N) * rigid_offsets (d, N);
%!   for Kc = {real(K), K}
%!     assert (xkx (X, Kc{1}, d, 1), Kc{1} * Tn, 1e-14);
%!     assert (xkx (X, Kc{1}, d, 2), Tm.' * Kc{1}, 1e-14);
%!     assert (xkx (X, Kc{1}, d, 0), Tm.' * Kc{1} * Tn, 1e-13);
%!     assert (xkx (X, Kc{1}, d), Tm.' * Kc{1} * Tn, 1e-13);
%!     assert (xkx (X, Kc{1}), block_basis (X, M).' * Kc{1} * block_basis (X, N), 1e-14);
%!   endfor
%! endfor
%! ## Any other type combines both sides; the type is truncated.
%! K = rand (6);
%! assert (xkx (X, K, d(:, 1), 7), xkx (X, K, d(:, 1), 0));
%! assert (xkx (X, K, d(:, 1), 1.9), xkx (X, K, d(:, 1), 1));

%!test
%! ## Offsets must cover every 6-DOF node of each side the type combines: the columns of a
%! ## wide matrix need two triples, its rows one.
%! K = rand (6, 12);
%! d = rand (3, 1);
%! assert_xkx_error ("offset must have a column per 6-DOF node", 1, eye (3), K, d, 1);
%! assert_xkx_error ("offset must have a column per 6-DOF node", 1, eye (3), K, d, 0);
%! assert_xkx_error ("offset must have a column per 6-DOF node", 1, eye (3), K, d);
%! assert (xkx (eye (3), K, d, 2), rigid_offsets (d, 6).' * K);
%! assert_xkx_error ("offset must have a column per 6-DOF node", 1, eye (3), K.', d, 2);
%! assert (xkx (eye (3), K.', d, 1), K.' * rigid_offsets (d, 6));
%! assert_xkx_error ("offset must have a column per 6-DOF node", 1, eye (3), K, zeros (3, 0));

%!test
%! assert_xkx_error ("Three inputs required.", 1, eye (3));
%! assert_xkx_error ("One output required.", 2, eye (3), eye (6));
%! assert_xkx_error ("One output required.", 0, eye (3), eye (6));
%! assert_xkx_error ("First argument X must be 3 by 3 in c = xkx(X,K)", 1, eye (2), eye (6));
%! assert_xkx_error ("k must be full", 1, eye (3), speye (6));
%! assert_xkx_error ("offset must be 3xN", 1, eye (3), eye (6), [0; 1]);
%! assert_xkx_error ("Matrix of basis change must not be complex.", 1, 1i * eye (3), eye (6));
%! assert_xkx_error ("X must be a full double matrix", 1, int32 (eye (3)), eye (6));
%! assert_xkx_error ("X must be a full double matrix", 1, speye (3), eye (6));
%! assert_xkx_error ("k must be double", 1, eye (3), int32 (eye (6)));
%! assert_xkx_error ("offset must be double", 1, eye (3), eye (6), int32 ([0; 0; 1]));
