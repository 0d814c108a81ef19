## Shape-derivative tables through vl_mk "buildndn": every NDN method against the geometry of
## its element (reproduced coordinates, Jacobians, lengths, areas, volumes, frames), the layouts
## and in-place writes into EltConst, and the checks that keep the writes inside its arrays.

%!function [N, Nr, Ns] = q4_shape (r, s)
%!  rn = [-1 1 1 -1];
%!  sn = [-1 -1 1 1];
%!  N = (1 + r * rn) .* (1 + s * sn) / 4;
%!  Nr = rn .* (1 + s * sn) / 4;
%!  Ns = (1 + r * rn) .* sn / 4;
%!endfunction

%!function [N, Nr, Ns, Nt] = hexa8_shape (r, s, t)
%!  rn = [-1 1 1 -1 -1 1 1 -1];
%!  sn = [-1 -1 1 1 -1 -1 1 1];
%!  tn = [-1 -1 -1 -1 1 1 1 1];
%!  a = 1 + r * rn;
%!  b = 1 + s * sn;
%!  c = 1 + t * tn;
%!  N = a .* b .* c / 8;
%!  Nr = rn .* b .* c / 8;
%!  Ns = a .* sn .* c / 8;
%!  Nt = a .* b .* tn / 8;
%!endfunction

%!function ec = q4_const (blocks)
%!  ## 2 x 2 Gauss rule of the bilinear quadrangle, fresh NDN (4 x blocks*4) and jdet.
%!  g = 1 / sqrt (3);
%!  r = [-g; g; g; -g];
%!  s = [-g; -g; g; g];
%!  [N, Nr, Ns] = q4_shape (r, s);
%!  ec = struct ("N", N, "Nr", Nr, "Ns", Ns, "w", [r s zeros(4, 1) ones(4, 1)],
%!               "NDN", zeros (4, 4 * blocks), "jdet", zeros (4, 1));
%!endfunction

%!function ec = hexa8_const ()
%!  g = 1 / sqrt (3);
%!  [r, s, t] = ndgrid ([-g g]);
%!  [N, Nr, Ns, Nt] = hexa8_shape (r(:), s(:), t(:));
%!  ec = struct ("N", N, "Nr", Nr, "Ns", Ns, "Nt", Nt, "w", [r(:) s(:) t(:) ones(8, 1)],
%!               "NDN", zeros (8, 32), "jdet", zeros (8, 1));
%!endfunction

%!function ec = line_const (nodes, blocks)
%!  ## Gauss rule of the 2-node (2 points) or 3-node (3 points) line, nodes at r = -1, 1, 0.
%!  if (nodes == 2)
%!    r = [-1; 1] / sqrt (3);
%!    w = [1; 1];
%!    N = [(1 - r) (1 + r)] / 2;
%!    Nr = repmat ([-0.5 0.5], 2, 1);
%!  else
%!    r = [-1; 0; 1] * sqrt (0.6);
%!    w = [5; 8; 5] / 9;
%!    N = [r .* (r - 1) / 2, r .* (r + 1) / 2, 1 - r .^ 2];
%!    Nr = [r - 0.5, r + 0.5, -2 * r];
%!  endif
%!  n = numel (r);
%!  ec = struct ("N", N, "Nr", Nr, "w", [r zeros(n, 2) w], "NDN", zeros (nodes, blocks * n),
%!               "jdet", zeros (n, 1));
%!endfunction

%!function X = distorted_hexa ()
%!  X = [0 0 0; 2 0.1 -0.2; 2.2 1.8 0.1; -0.1 2 0; 0.2 -0.1 1.5; 2.1 0 1.9; 1.9 2.2 2.1; 0 1.7 1.8];
%!endfunction

%!function msg = failure (varargin)
%!  msg = "no error";
%!  try
%!    vl_mk ("buildndn", varargin{:});
%!  catch err
%!    msg = err.message;
%!  end_try_catch
%!endfunction

%!function b = blocks (ec, k)
%!  ## Block k (0 = values, then the derivatives) of a standard-layout NDN.
%!  Nw = rows (ec.jdet);
%!  b = ec.NDN(:, k * Nw + (1:Nw));
%!endfunction

## Plane (method 2) ----------------------------------------------------------------------------

%!test
%! ## A distorted quadrangle: derivatives reproduce x and y, sum to zero, and jdet is the
%! ## determinant of the mapping, whose integral is the area.
%! X = [0 0 0; 2 0.2 0; 2.4 1.9 0; -0.3 1.5 0];
%! ec = q4_const (3);
%! vl_mk ("buildndn", int32 (2), ec, X);
%! assert (blocks (ec, 0), ec.N');
%! dx = blocks (ec, 1);
%! dy = blocks (ec, 2);
%! assert ([sum(dx); sum(dy)], zeros (2, 4), 1e-14);
%! assert (X(:, 1:2)' * dx, [ones(1, 4); zeros(1, 4)], 1e-14);
%! assert (X(:, 1:2)' * dy, [zeros(1, 4); ones(1, 4)], 1e-14);
%! h = 1e-4;
%! for j = 1:4
%!   r = ec.w(j, 1);
%!   s = ec.w(j, 2);
%!   Xr = (q4_shape (r + h, s) - q4_shape (r - h, s)) * X / (2 * h);
%!   Xs = (q4_shape (r, s + h) - q4_shape (r, s - h)) * X / (2 * h);
%!   assert (ec.jdet(j), det ([Xr(1:2); Xs(1:2)]), 1e-10);
%! endfor
%! area = polyarea (X(:, 1), X(:, 2));
%! assert (ec.w(:, 4)' * ec.jdet, area, 1e-13);
%! ## Nodes in clockwise order: the same element mirrored, negative determinants.
%! ec = q4_const (3);
%! vl_mk ("buildndn", 2, ec, X([1 4 3 2], :));
%! assert (all (ec.jdet < 0));
%! assert (ec.w(:, 4)' * ec.jdet, -area, 1e-13);

%!test
%! ## A "v1x" code in column 0 reads as no field; a double method is truncated.
%! X = [0 0 0 1; 1 0 0 2; 1 1 0 3; 0 1 0 4];
%! ec = q4_const (3);
%! vl_mk ("buildndn", 2.9, ec, X, int32 ([7876982 0 0 0]));
%! assert (ec.w(:, 4)' * ec.jdet, 1, 1e-14);

%!test
%! ## Coincident nodes: jdet 0 and non-finite derivatives, without a message.
%! ec = q4_const (3);
%! vl_mk ("buildndn", 2, ec, [0 0 0; 1 0 0; 1 0 0; 0 0 0]);
%! assert (ec.jdet, zeros (4, 1));
%! assert (! any (isfinite (ec.NDN(:, 5:12)(:))));

## Volume (methods 3, 31 and 32) ---------------------------------------------------------------

%!test
%! ## Distorted hexahedron: x, y, z reproduced, derivatives summing to zero, jdet the
%! ## determinant of the mapping.
%! X = distorted_hexa ();
%! ec = hexa8_const ();
%! vl_mk ("buildndn", int32 (3), ec, X);
%! assert (blocks (ec, 0), ec.N');
%! D = [blocks(ec, 1) blocks(ec, 2) blocks(ec, 3)];
%! assert (sum (D), zeros (1, 24), 1e-13);
%! assert (X' * D, kron (eye (3), ones (1, 8)), 1e-13);
%! h = 1e-4;
%! for j = 1:8
%!   p = ec.w(j, 1:3);
%!   Jm = zeros (3);
%!   for a = 1:3
%!     dp = h * ((1:3) == a);
%!     q = num2cell (p + dp);
%!     m = num2cell (p - dp);
%!     Jm(a, :) = (hexa8_shape (q{:}) - hexa8_shape (m{:})) * X / (2 * h);
%!   endfor
%!   assert (ec.jdet(j), det (Jm), 1e-10);
%! endfor

%!test
%! ## A parallelepiped: weights times jdet sum to its volume; mirrored, to minus the volume.
%! A = [2 0.5 0.1; 0.2 1.5 -0.3; 0.1 0.4 3];
%! ref = [-1 -1 -1; 1 -1 -1; 1 1 -1; -1 1 -1; -1 -1 1; 1 -1 1; 1 1 1; -1 1 1];
%! X = ref * A' + [5 -2 1];
%! volume = 8 * det (A);
%! ec = hexa8_const ();
%! vl_mk ("buildndn", 3, ec, X);
%! assert (ec.w(:, 4)' * ec.jdet, volume, 1e-12);
%! ec = hexa8_const ();
%! vl_mk ("buildndn", 3, ec, X .* [1 1 -1]);
%! assert (all (ec.jdet < 0));
%! assert (ec.w(:, 4)' * ec.jdet, -volume, 1e-12);

%!test
%! ## Method 31: the same numbers as method 3, node-major (N, d/dx, d/dy, d/dz per function).
%! X = distorted_hexa ();
%! e3 = hexa8_const ();
%! vl_mk ("buildndn", 3, e3, X);
%! e31 = hexa8_const ();
%! vl_mk ("buildndn", 31, e31, X);
%! assert (e31.jdet, e3.jdet, 1e-14);
%! V = reshape (e31.NDN, 4, 8, 8);  # value k, function i, point j
%! for k = 0:3
%!   assert (squeeze (V(k + 1, :, :)), blocks (e3, k), 1e-14);
%! endfor

%!test
%! ## Method 32: derivatives along the frame of the nodal fields d1 (columns 5 to 7) and d2
%! ## (columns 8 to 10), e1 along d1 and e2 in the plane of d1 and d2.
%! X = distorted_hexa ();
%! e3 = hexa8_const ();
%! vl_mk ("buildndn", 3, e3, X);
%! grad = {blocks(e3, 1), blocks(e3, 2), blocks(e3, 3)};
%! e32 = hexa8_const ();
%! vl_mk ("buildndn", 32, e32, [X zeros(8, 1) repmat([0 1 0 0 0 1], 8, 1)]);
%! assert (e32.jdet, e3.jdet, 1e-14);
%! assert ({blocks(e32, 1), blocks(e32, 2), blocks(e32, 3)}, grad([2 3 1]), 1e-14);
%! d1 = [1 2 -0.5];
%! d2 = [0.3 -1 2];
%! f1 = d1 / norm (d1);
%! f2 = d2 - (d2 * f1') * f1;
%! f2 = f2 / norm (f2);
%! R = [f1; f2; cross(f1, f2)];
%! e32 = hexa8_const ();
%! vl_mk ("buildndn", 32, e32, [X (1:8)' repmat([d1 d2], 8, 1)]);
%! for b = 1:3
%!   expect = R(b, 1) * grad{1} + R(b, 2) * grad{2} + R(b, 3) * grad{3};
%!   assert (blocks (e32, b), expect, 1e-13);
%! endfor

## Lines (methods 12 and 13) -------------------------------------------------------------------

%!test
%! ## Method 12: length and unit tangent and normal of a line in the plane; the derivative
%! ## blocks keep their old contents.
%! ec = line_const (2, 2);
%! ec.NDN(:) = 7;
%! ec.bas = zeros (4, 2);
%! vl_mk ("buildndn", 12, ec, [1 1 0; 4 5 0]);
%! assert (ec.jdet, [2.5; 2.5], 1e-15);
%! assert (ec.w(:, 4)' * ec.jdet, 5, 1e-14);
%! assert (ec.bas, repmat ([0.6; 0.8; -0.8; 0.6], 1, 2), 1e-15);
%! assert (blocks (ec, 0), ec.N');
%! assert (blocks (ec, 1), 7 * ones (2, 2));

%!test
%! ## Method 13 on a straight 3-node line in space with an off-centre middle node: the
%! ## derivative along the line reproduces the arc length, and the weights sum to the length.
%! d = [1 2 2] / 3;
%! arc = [0; 6; 2.5];
%! ec = line_const (3, 2);
%! vl_mk ("buildndn", 13, ec, [1 -1 2] + arc * d);
%! assert (ec.w(:, 4)' * ec.jdet, 6, 1e-13);
%! assert (arc' * blocks (ec, 1), ones (1, 3), 1e-13);
%! assert (sum (blocks (ec, 1)), zeros (1, 3), 1e-14);
%! assert (blocks (ec, 0), ec.N');

%!test
%! ## Method 13 with two nodes and three shape functions: the linear fallback in r = w(:, 1),
%! ## rows 1 and 2 only.
%! ec = line_const (3, 2);
%! ec.NDN(:) = 7;
%! vl_mk ("buildndn", 13, ec, [0 0 0; 3 0 4]);
%! r = ec.w(:, 1)';
%! assert (ec.jdet, 5 * ones (3, 1));
%! assert (ec.NDN, [1 - r, -0.2 * ones(1, 3); r, 0.2 * ones(1, 3); 7 * ones(1, 6)], 1e-15);

## Surface (method 23) ---------------------------------------------------------------------------

%!function [X, n] = tilted_quad ()
%!  ## A distorted quadrangle in a plane through (1, 2, 3) with unit normal n.
%!  c = cos (0.7);
%!  s = sin (0.7);
%!  R = [1 0 0; 0 c -s; 0 s c] * [c 0 s; 0 1 0; -s 0 c];
%!  X = [0 0 0; 2 0.2 0; 2.4 1.9 0; -0.3 1.5 0] * R' + [1 2 3];
%!  n = R(:, 3)';
%!endfunction

%!test
%! ## Frames orthonormal and right-handed with e3 the normal; derivatives along e1 and e2
%! ## reproduce the coordinates; jdet integrates to the area.
%! [X, n] = tilted_quad ();
%! ec = q4_const (3);
%! ec.bas = zeros (9, 4);
%! ec.J = zeros (4, 4);
%! vl_mk ("buildndn", 23, ec, X);
%! for j = 1:4
%!   F = reshape (ec.bas(:, j), 3, 3);
%!   assert (F' * F, eye (3), 1e-14);
%!   assert (det (F), 1, 1e-14);
%!   assert (F(:, 3)', n, 1e-14);
%! endfor
%! assert (X' * blocks (ec, 1), ec.bas(1:3, :), 1e-14);
%! assert (X' * blocks (ec, 2), ec.bas(4:6, :), 1e-14);
%! assert (ec.w(:, 4)' * ec.jdet, polyarea ([0 2 2.4 -0.3], [0 0.2 1.9 1.5]), 1e-13);

%!test
%! ## The parallelogram with dX/dr = (1, 0, 0) and dX/ds = (1, 1, 0): map [1 0 -1 1], jdet 1.
%! X = [-2 -1 0; 0 -1 0; 2 1 0; 0 1 0];
%! ec = q4_const (3);
%! ec.J = zeros (4, 4);
%! vl_mk ("buildndn", 23, ec, X);
%! assert (ec.jdet, ones (4, 1), 1e-15);
%! assert (ec.J, repmat ([1; 0; -1; 1], 1, 4), 1e-15);
%! assert (1 ./ ec.J(2, :), -Inf (1, 4));  # the map's J2 is -0
%! assert (X(:, 1)' * [blocks(ec, 1) blocks(ec, 2)], [ones(1, 4) zeros(1, 4)], 1e-15);

%!test
%! ## An orientation v1x along e2 turns the frame a quarter turn; one along the normal keeps it.
%! X = [-2 -1 0; 0 -1 0; 2 1 0; 0 1 0];
%! codes = int32 ([0 0 0 0 7876982 0 0]);
%! ec = q4_const (3);
%! ec.bas = zeros (9, 4);
%! vl_mk ("buildndn", 23, ec, [X (1:4)' repmat([0 3 0], 4, 1)], codes);
%! assert (ec.bas, repmat ([0; 1; 0; -1; 0; 0; 0; 0; 1], 1, 4), 1e-15);
%! assert (X' * blocks (ec, 1), ec.bas(1:3, :), 1e-15);
%! assert (X' * blocks (ec, 2), ec.bas(4:6, :), 1e-15);
%! ec = q4_const (3);
%! ec.bas = zeros (9, 4);
%! vl_mk ("buildndn", 23, ec, [X (1:4)' repmat([0 0 2], 4, 1)], codes);
%! assert (ec.bas, repmat ([1; 0; 0; 0; 1; 0; 0; 0; 1], 1, 4), 1e-15);

%!test
%! ## A general orientation turns e1 onto its in-plane projection and keeps the normal as it
%! ## was, bit for bit; without bas the derivatives still follow the turned axes.
%! [X, n] = tilted_quad ();
%! v = [0.3 0.7 -0.2];
%! Y = [X (1:4)' repmat(v, 4, 1)];
%! codes = int32 ([0 0 0 0 7876982 0 0]);
%! plain = q4_const (3);
%! plain.bas = zeros (9, 4);
%! vl_mk ("buildndn", 23, plain, Y);
%! turned = q4_const (3);
%! turned.bas = zeros (9, 4);
%! vl_mk ("buildndn", 23, turned, Y, codes);
%! assert (turned.bas(7:9, :), plain.bas(7:9, :));
%! p = v - (v * n') * n;
%! assert (turned.bas(1:3, :), repmat (p' / norm (p), 1, 4), 1e-14);
%! assert (turned.jdet, plain.jdet);
%! nobas = q4_const (3);
%! vl_mk ("buildndn", 23, nobas, Y, codes);
%! assert (nobas.NDN, turned.NDN, 1e-15);
%! assert (X' * blocks (nobas, 2), turned.bas(4:6, :), 1e-14);

## Method 0 and the checks -----------------------------------------------------------------------

%!test
%! ## Method 0 checks the rows of jdet and NDN, then writes nothing.
%! ec = q4_const (1);
%! ec.NDN(:) = 3;
%! vl_mk ("buildndn", 0, ec, zeros (4, 3));
%! assert ([ec.NDN(:); ec.jdet], [3 * ones(16, 1); zeros(4, 1)]);
%! ec.jdet = zeros (3, 1);
%! assert (failure (0, ec, zeros (4, 3)), "vl_mk: Problem of row allocation in jdet");

%!test
%! ## The messages of the command and of the NDN methods.
%! X = [0 0 0; 1 0 0; 1 1 0; 0 1 0];
%! q = q4_const (3);
%! noNt = hexa8_const ();
%! noNt = rmfield (noNt, "Nt");
%! emptyNt = hexa8_const ();
%! emptyNt.Nt = [];
%! beam = line_const (3, 2);
%! beam1 = rmfield (beam, "w");
%! cases = {
%!   {2, 1, X}, "EltConst must be a structure"
%!   {2, struct("N", {}), X}, "EltConst must not be empty"
%!   {2, setfield(q, "jdet", zeros(5, 1)), X}, "Problem of row allocation in jdet"
%!   {2, setfield(q, "NDN", zeros(5, 12)), X}, "Problem of row allocation in NDN "
%!   {2, setfield(q, "NDN", zeros(4, 16)), X}, "Problem of column allocation in NDN"
%!   {3, setfield(noNt, "NDN", zeros(8, 24)), distorted_hexa()}, "Problem of column allocation in NDN"
%!   {12, setfield(q, "NDN", zeros(4, 7)), X}, "Problem of column allocation in NDN"
%!   {5, q, X}, "Not a valid NDN mode"
%!   {-1, q, X}, "Not a valid NDN mode"
%!   {33, q, X}, "Not a valid NDN mode"
%!   {1e10, q, X}, "Not a valid NDN mode"
%!   {NaN, q, X}, "Not a valid NDN mode"
%!   {3, noNt, distorted_hexa()}, "3D integration rules called for 2D element"
%!   {31, emptyNt, distorted_hexa()}, "3D integration rules called for 2D element"
%!   {13, beam, zeros(1, 3)}, "Quadratic rule only implemented for beam1"
%!   {13, beam1, zeros(2, 3)}, "Error EC.w is needed"
%! };
%! for k = 1:rows (cases)
%!   assert (failure (cases{k, 1}{:}), ["vl_mk: " cases{k, 2}]);
%! endfor

%!test
%! ## Method 2 with an orientation field prints the node columns and v1x column, then fails.
%! X = [0 0 0 1 0 0 0; 1 0 0 2 0 0 0; 1 1 0 3 0 0 0; 0 1 0 4 0 0 0];
%! out = evalc ("msg = failure (2, q4_const (3), X, int32 ([0 0 0 0 7876982 0 0]));");
%! assert (msg, "vl_mk: Error use rule 23 for local basis support");
%! assert (out, "Nfield=7,v1x_col=4\n");

%!test
%! ## Arrays the methods would read or write past their ends, or read with another class, end
%! ## the call before anything is written.
%! X = [0 0 0; 1 0 0; 1 1 0; 0 1 0];
%! H = distorted_hexa ();
%! q = q4_const (3);
%! h = hexa8_const ();
%! codes = int32 ([0 0 0 0 0 7876982 0]);
%! cases = {
%!   {2, setfield(q, "NDN", zeros(3, 12)), X}, "Problem of row allocation in NDN "
%!   {31, setfield(h, "NDN", zeros(7, 32)), H}, "Problem of row allocation in NDN "
%!   {23, setfield(q, "bas", zeros(3, 4)), X}, "Problem of row allocation in bas"
%!   {12, setfield(line_const(2, 2), "bas", zeros(3, 2)), X(1:2, :)}, "Problem of row allocation in bas"
%!   {2, rmfield(q, "Ns"), X}, "Missing Ns field"
%!   {23, setfield(q, "Ns", []), X}, "Missing Ns field"
%!   {3, rmfield(h, "Ns"), H}, "Missing Ns field"
%!   {2, rmfield(q, "Nr"), X}, "Missing Nr field"
%!   {2, rmfield(q, "N"), X}, "Missing N field"
%!   {2, rmfield(q, "jdet"), X}, "Missing jdet field"
%!   {0, rmfield(q, "NDN"), X}, "Missing NDN field"
%!   {2, setfield(q, "N", q.N(1:3, :)), X}, "N must hold Nw x nShape values"
%!   {3, setfield(h, "Nt", h.Nt(:, 1:7)), H}, "Nt must hold Nw x nShape values"
%!   {3, setfield(h, "Ns", single(h.Ns)), H}, "Ns must be double"
%!   {3, h, H(:, 1:2)}, "node block has too few columns"
%!   {32, h, [H zeros(8, 6)]}, "node block has too few columns"
%!   {23, q, [X zeros(4, 4)], codes}, "node block has too few columns"
%!   {3, h, [H; H(1, :)]}, "node block has more rows than shape functions"
%!   {13, line_const(2, 2), zeros(3, 3)}, "node block has more rows than shape functions"
%!   {3, h, int32(H)}, "nodes must be double"
%!   {3, setfield(h, "jdet", int32(h.jdet)), H}, "jdet must be double"
%!   {3, setfield(h, "NDN", single(h.NDN)), H}, "NDN must be double"
%!   {3, setfield(h, "jdet", zeros(8, 0)), H}, "Problem of row allocation in jdet"
%! };
%! for k = 1:rows (cases)
%!   args = cases{k, 1};
%!   ec = args{2};
%!   if (isfield (ec, "jdet") && isa (ec.jdet, "double"))
%!     ec.jdet = ec.jdet + 5;
%!   endif
%!   args{2} = ec;
%!   assert (failure (args{:}), ["vl_mk: " cases{k, 2}]);
%!   if (isfield (ec, "jdet") && isa (ec.jdet, "double"))
%!     assert (ec.jdet, args{2}.jdet);
%!     assert (all (ec.jdet(:) == 5));
%!   endif
%! endfor

%!test
%! ## Inputs the command cannot read.
%! q = q4_const (3);
%! assert (failure (2, q), "vl_mk: 4 input arguments needed");
%! assert (failure ("2", q, zeros (4, 3)), "vl_mk: NDN method must be an int32 or double number");
%! assert (failure (int32 ([]), q, zeros (4, 3)), "vl_mk: NDN method must be an int32 or double number");
%! ## It is checked after the arrays, which keeps the command's own messages first.
%! assert (failure ([], 1, zeros (4, 3)), "vl_mk: EltConst must be a structure");
%! assert (failure ("2", setfield (q, "jdet", zeros (3, 1)), zeros (4, 3)),
%!         "vl_mk: Problem of row allocation in jdet");
%! ## An empty int32 field-code input and empty optional tables mean none.
%! q.Nt = [];
%! vl_mk ("buildndn", 2, q, [0 0 0; 1 0 0; 1 1 0; 0 1 0], int32 ([]));
%! assert (q.w(:, 4)' * q.jdet, 1, 1e-14);
