## solid3d_tables (hpp_file, cpp_file)
## Writes the reference tables of the six 3D solids ("tetra4", "hexa8", "penta6", "tetra10",
## "hexa20", "penta15") as C++: integration points and weights, shape values and derivatives at
## the points and at the nodes, DOF tables, face node lists and face tables. Values are written
## to 15 significant digits; the values held in single precision are written as the double
## nearest to the single number, to 17 digits so that they read back exactly.
##
##   octave-cli --eval "addpath ('tools'); solid3d_tables ('vl_mk/elements/solid3d_tables.hpp', ...
##                      'vl_mk/elements/solid3d_tables.cpp')"
function solid3d_tables (hpp_file, cpp_file)
  elts = {tetra4(), hexa8(), penta6(), tetra10(), hexa20(), penta15()};
  write_file (hpp_file, header_text (elts));
  write_file (cpp_file, source_text (elts));
endfunction

## --- integration rules ----------------------------------------------------------------------

## Two-point Gauss-Legendre on [0, 1].
function x = gauss2 ()
  x = [(1 - 1/sqrt(3))/2, 1 - (1 - 1/sqrt(3))/2];
endfunction

## Three-point Gauss-Legendre on [0, 1] and its weights.
function [x, w] = gauss3 ()
  g = (1 - sqrt(3/5))/2;
  x = [g, 0.5, 1 - g];
  w = [5 8 5]/18;
endfunction

## Seven-point rule of the unit triangle; the centroid coordinate and weight are single numbers.
function [pts, w] = triangle7 ()
  al = (6 - sqrt(15))/21;
  be = (6 + sqrt(15))/21;
  c = single_value (1/3);
  pts = [al, al; 1-2*al, al; al, 1-2*al; be, 1-2*be; be, be; 1-2*be, be; c, c];
  w = [stored(repmat((155 - sqrt(15))/2400, 1, 3)), stored(repmat((155 + sqrt(15))/2400, 1, 3)), ...
       single_value(0.1125)];
endfunction

## Tensor-product points of a square or cube, first coordinate fastest.
function pts = tensor (x, dims)
  if (dims == 2)
    [r, s] = ndgrid (x, x);
    pts = [r(:), s(:)];
  else
    [r, s, t] = ndgrid (x, x, x);
    pts = [r(:), s(:), t(:)];
  endif
endfunction

function w = tensor_weights (w1, dims)
  if (dims == 2)
    w = kron (w1, w1);
  else
    w = kron (w1, kron (w1, w1));
  endif
endfunction

## --- stored forms of the values -------------------------------------------------------------

## The double that a 15-digit decimal of x reads back as. Rounding residues of terms that cancel
## (no table value is that small otherwise) are stored as the zeros they stand for.
function v = stored (x)
  x(abs (x) < 1e-13) = 0;
  v = arrayfun (@(a) str2double (sprintf ("%.15g", a)), x);
endfunction

## The double nearest to the single-precision number nearest to x.
function v = single_value (x)
  v = double (single (x));
endfunction

## --- shape functions ------------------------------------------------------------------------
## Each returns, at the points p (one per row), the values N (n x P) and the derivatives along
## the reference coordinates dN (dims x n x P).

function [N, dN] = linear_tetra (p)
  P = rows (p);
  N = [1 - sum(p, 2), p]';
  dN = repmat ([-1 1 0 0; -1 0 1 0; -1 0 0 1], [1 1 P]);
endfunction

## Barycentric coordinates of the unit simplex and their (constant) derivatives.
function [L, dL] = barycentric (p)
  d = columns (p);
  L = [1 - sum(p, 2), p]';
  dL = [-ones(d, 1), eye(d)];
endfunction

function [N, dN] = quadratic_simplex (p, edges)
  [L, dL] = barycentric (p);
  c = rows (L);
  P = rows (p);
  N = zeros (c + rows (edges), P);
  dN = zeros (columns (p), c + rows (edges), P);
  for l = 1:P
    for i = 1:c
      N(i,l) = L(i,l) * (2*L(i,l) - 1);
      dN(:,i,l) = (4*L(i,l) - 1) * dL(:,i);
    endfor
    for e = 1:rows (edges)
      a = edges(e,1); b = edges(e,2);
      N(c+e,l) = 4 * L(a,l) * L(b,l);
      dN(:,c+e,l) = 4 * (L(b,l) * dL(:,a) + L(a,l) * dL(:,b));
    endfor
  endfor
endfunction

## Products of 1D factors on [0, 1]: node k has the coordinates corners(k,:) in {0, 1}.
function [N, dN] = multilinear (p, corners)
  [P, d] = size (p);
  n = rows (corners);
  N = zeros (n, P);
  dN = zeros (d, n, P);
  for l = 1:P
    for k = 1:n
      f = zeros (1, d); df = zeros (1, d);
      for j = 1:d
        if (corners(k,j) == 1)
          f(j) = p(l,j); df(j) = 1;
        else
          f(j) = 1 - p(l,j); df(j) = -1;
        endif
      endfor
      N(k,l) = prod (f);
      for j = 1:d
        g = f; g(j) = df(j);
        dN(j,k,l) = prod (g);
      endfor
    endfor
  endfor
endfunction

## Serendipity functions on [0, 1]^d (d = 2 or 3) with nodes at coords (values 0, 1/2, 1),
## written on [-1, 1]^d with x = 2p - 1.
function [N, dN] = serendipity (p, coords)
  [P, d] = size (p);
  n = rows (coords);
  N = zeros (n, P);
  dN = zeros (d, n, P);
  for l = 1:P
    x = 2*p(l,:) - 1;
    for k = 1:n
      xi = 2*coords(k,:) - 1;
      mid = find (xi == 0);
      if (isempty (mid))
        f = 1 + x .* xi;
        N(k,l) = prod (f) * (sum (x .* xi) - d + 1) / 2^d;
        for j = 1:d
          g = f; g(j) = xi(j);
          dN(j,k,l) = 2 * (prod (g) * (sum (x .* xi) - d + 1) + prod (f) * xi(j)) / 2^d;
        endfor
      else
        f = 1 + x .* xi;
        f(mid) = 1 - x(mid)^2;
        N(k,l) = prod (f) / 2^(d-1);
        for j = 1:d
          g = f;
          if (j == mid)
            g(j) = -2 * x(j);
          else
            g(j) = xi(j);
          endif
          dN(j,k,l) = 2 * prod (g) / 2^(d-1);
        endfor
      endif
    endfor
  endfor
endfunction

function [N, dN] = linear_wedge (p)
  P = rows (p);
  N = zeros (6, P);
  dN = zeros (3, 6, P);
  for l = 1:P
    [L, dL] = barycentric (p(l,1:2));
    t = p(l,3);
    N(:,l) = [L * (1 - t); L * t];
    dN(:,:,l) = [dL * (1 - t), dL * t; -L', L'];
  endfor
endfunction

function [N, dN] = quadratic_wedge (p)
  P = rows (p);
  N = zeros (15, P);
  dN = zeros (3, 15, P);
  edges = [1 2; 2 3; 3 1];
  for l = 1:P
    [L, dL] = barycentric (p(l,1:2));
    z = 2*p(l,3) - 1;
    ## value, derivative along (r, s) and along t of each node
    for i = 1:3
      for top = [0 1]
        sg = 2*top - 1;
        v = L(i) * ((2*L(i) - 1) * (1 + sg*z) - (1 - z^2)) / 2;
        dv = ((4*L(i) - 1) * (1 + sg*z) - (1 - z^2)) / 2;
        dz = (L(i) * (2*L(i) - 1) * sg + 2*z*L(i)) / 2;
        k = i + 3*top;
        N(k,l) = v;
        dN(:,k,l) = [dv * dL(:,i); 2 * dz];
      endfor
      N(9+i,l) = L(i) * (1 - z^2);
      dN(:,9+i,l) = [(1 - z^2) * dL(:,i); -4 * z * L(i)];
    endfor
    for e = 1:3
      a = edges(e,1); b = edges(e,2);
      for top = [0 1]
        sg = 2*top - 1;
        k = 6 + e + 6*top;
        N(k,l) = 2 * L(a) * L(b) * (1 + sg*z);
        dN(:,k,l) = [2 * (1 + sg*z) * (L(b) * dL(:,a) + L(a) * dL(:,b)); 4 * sg * L(a) * L(b)];
      endfor
    endfor
  endfor
endfunction

## --- reference faces ------------------------------------------------------------------------

function f = face_table (shape, pts, w)
  [N, dN] = shape (pts);
  f.N = stored (N);
  f.dN = stored (dN);
  f.w = w;
endfunction

function [N, dN] = linear_triangle (p)
  [N, dL] = barycentric (p);
  dN = repmat (dL, [1 1 rows(p)]);
endfunction

function [N, dN] = quadratic_triangle (p)
  [N, dN] = quadratic_simplex (p, [1 2; 2 3; 3 1]);
endfunction

function [N, dN] = bilinear_square (p)
  [N, dN] = multilinear (p, [0 0; 1 0; 1 1; 0 1]);
endfunction

function [N, dN] = serendipity_square (p)
  [N, dN] = serendipity (p, [0 0; 1 0; 1 1; 0 1; 0.5 0; 1 0.5; 0.5 1; 0 0.5]);
endfunction

## --- the elements ---------------------------------------------------------------------------
## Fields: name, n, corner/mid-side node coordinates, volume points and weights, shape tables,
## face lists (one face per column) and the face tables of each face kind.

function e = finish (e, shape, nodes)
  e.n = rows (nodes);
  [N, dN] = shape (e.pts);
  [~, dN_nodes] = shape (nodes);
  e.N = stored (N);
  e.dN = stored (dN);
  e.dN_nodes = stored (dN_nodes);
  e.ijt = reshape (3*(0:e.n-1)' + (1:3), [], 1);
endfunction

function e = tetra4 ()
  e.name = "tetra4";
  nodes = [0 0 0; 1 0 0; 0 1 0; 0 0 1];
  e.pts = nodes;
  e.w = stored (repmat (1/24, 1, 4));
  e = finish (e, @linear_tetra, nodes);
  e.nloc = [1 3 2; 1 4 3; 1 2 4; 2 3 4]';
  e.faces = {face_table(@linear_triangle, [0 0; 1 0; 0 1], stored (repmat (1/6, 1, 3)))};
endfunction

function e = hexa8 ()
  e.name = "hexa8";
  nodes = hexa_corners ();
  e.pts = tensor (gauss2 (), 3);
  e.w = repmat (1/8, 1, 8);
  e = finish (e, @(p) multilinear (p, nodes), nodes);
  e.dN_nodes = stored (e.dN_nodes / 2);  # derivatives on the cube [-1, 1]^3
  e.nloc = [1 4 3 2; 1 5 8 4; 1 2 6 5; 5 6 7 8; 2 3 7 6; 3 4 8 7]';
  e.faces = {face_table(@bilinear_square, tensor (gauss2 (), 2), repmat (1/4, 1, 4))};
endfunction

function e = penta6 ()
  e.name = "penta6";
  nodes = [0 0 0; 1 0 0; 0 1 0; 0 0 1; 1 0 1; 0 1 1];
  tri = [1/6 1/6; 2/3 1/6; 1/6 2/3];
  a = gauss2 ();
  e.pts = [tri, repmat(a(1), 3, 1); tri, repmat(a(2), 3, 1)];
  ## the stiffness and mass tables hold 1/12 to one digit less than the load table
  e.w = repmat (0.083333333333333, 1, 6);
  e.load_w = stored (repmat (1/12, 1, 6));
  e = finish (e, @linear_wedge, nodes);
  e.nloc = [1 3 2 0; 1 4 6 3; 1 2 5 4; 4 5 6 0; 2 3 6 5]';
  sq = [a(1) a(1); a(2) a(1); a(2) a(2); a(1) a(2)];
  e.faces = {face_table(@bilinear_square, sq, repmat (1/4, 1, 4)), ...
             face_table(@linear_triangle, stored ([1/3 1/3]), 1/2)};
endfunction

function e = tetra10 ()
  e.name = "tetra10";
  edges = [1 2; 2 3; 3 1; 1 4; 2 4; 3 4];
  corners = [0 0 0; 1 0 0; 0 1 0; 0 0 1];
  nodes = [corners; (corners(edges(:,1),:) + corners(edges(:,2),:)) / 2];
  c1 = (7 - sqrt(15))/34;
  c2 = (7 + sqrt(15))/34;
  ee = (10 - 2*sqrt(15))/40;
  f = 1/2 - ee;
  star = @(c) [c c c; 1-3*c c c; c 1-3*c c; c c 1-3*c];
  e.pts = [1/4 1/4 1/4; star(c1); star(c2);
           ee f f; ee ee f; f ee ee; f f ee; f ee f; ee f ee];
  e.w = [single_value(8/405), stored(repmat((2665 + 14*sqrt(15))/226800, 1, 4)), ...
         stored(repmat((2665 - 14*sqrt(15))/226800, 1, 4)), single_value(repmat(5/567, 1, 6))];
  e = finish (e, @(p) quadratic_simplex (p, edges), nodes);
  e.nloc = [1 3 2 7 6 5; 1 4 3 8 10 7; 1 2 4 5 9 8; 2 3 4 6 10 9]';
  [tp, tw] = triangle7 ();
  e.faces = {face_table(@quadratic_triangle, tp, tw)};
endfunction

function e = hexa20 ()
  e.name = "hexa20";
  edges = [1 2; 2 3; 3 4; 4 1; 1 5; 2 6; 3 7; 4 8; 5 6; 6 7; 7 8; 8 5];
  corners = hexa_corners ();
  nodes = [corners; (corners(edges(:,1),:) + corners(edges(:,2),:)) / 2];
  [g, w1] = gauss3 ();
  e.pts = tensor (g, 3);
  e.w = stored (tensor_weights (w1, 3));
  e = finish (e, @(p) serendipity (p, nodes), nodes);
  e.dN_nodes = stored (e.dN_nodes / 2);  # derivatives on the cube [-1, 1]^3
  e.nloc = [1 4 3 2 12 11 10 9; 1 5 8 4 13 20 16 12; 1 2 6 5 9 14 17 13; 5 6 7 8 17 18 19 20;
            2 3 7 6 10 15 18 14; 3 4 8 7 11 16 19 15]';
  e.faces = {face_table(@serendipity_square, tensor (g, 2), stored (tensor_weights (w1, 2)))};
endfunction

function e = penta15 ()
  e.name = "penta15";
  edges = [1 2; 2 3; 3 1; 1 4; 2 5; 3 6; 4 5; 5 6; 6 4];
  corners = [0 0 0; 1 0 0; 0 1 0; 0 0 1; 1 0 1; 0 1 1];
  nodes = [corners; (corners(edges(:,1),:) + corners(edges(:,2),:)) / 2];
  [tp, tw] = triangle7 ();
  [g, w1] = gauss3 ();
  e.pts = [tp, repmat(g(1), 7, 1); tp, repmat(g(2), 7, 1); tp, repmat(g(3), 7, 1)];
  e.w = stored (kron (w1, tw));
  e.load_w = e.w;
  e.load_same_as = "poids";  # one table serves all four routines
  e = finish (e, @quadratic_wedge, nodes);
  e.nloc = [1 3 2 9 8 7 0 0; 1 4 6 3 10 15 12 9; 1 2 5 4 7 11 13 10; 4 5 6 13 14 15 0 0;
            2 3 6 5 8 12 14 11]';
  e.faces = {face_table(@serendipity_square, tensor (g, 2), stored (tensor_weights (w1, 2))), ...
             face_table(@quadratic_triangle, tp, tw)};
  e.faces{1}.same_as = "hexa20::face";   # the square faces of "hexa20"
  e.faces{2}.same_as = "tetra10::face";  # the triangular faces of "tetra10"
endfunction

function c = hexa_corners ()
  c = [0 0 0; 1 0 0; 1 1 0; 0 1 0; 0 0 1; 1 0 1; 1 1 1; 0 1 1];
endfunction

## --- C++ text -------------------------------------------------------------------------------

function write_file (name, text)
  fid = fopen (name, "w");
  if (fid < 0)
    error ("solid3d_tables: cannot write %s", name);
  endif
  fputs (fid, text);
  fclose (fid);
endfunction

function s = generated_note ()
  s = "// Generated by tools/solid3d_tables.m: edit the generator, not this file.\n";
endfunction

## Members of an element's table struct: {type, name, values, comment, table of another element
## that it is the same as, or ""}.
function m = members (e)
  m = {"i32", "ijt", e.ijt, "DOF position of component c of node i at (c - 1) n + i", "";
       "double", "poids", e.w, "volume weights", ""};
  if (isfield (e, "load_w"))
    same = "";
    if (isfield (e, "load_same_as"))
      same = e.load_same_as;
    endif
    m(end+1,:) = {"double", "load_poids", e.load_w, "volume weights of the load vector", same};
  endif
  m = [m; {"double", "N", e.N, "shape values at the volume points, n x P", "";
           "double", "dN", e.dN, "derivatives at the volume points, 3 x n x P", "";
           "double", "dN_nodes", e.dN_nodes, "derivatives at the nodes, 3 x n x n", "";
           "i32", "nloc", e.nloc, "face node lists, m x F", ""}];
  kinds = {"face", "tri"};
  if (numel (e.faces) == 2)
    kinds = {"quad", "tri"};
  endif
  for k = 1:numel (e.faces)
    f = e.faces{k};
    same = {"", "", ""};
    if (isfield (f, "same_as"))
      same = strcat (f.same_as, {"_poids", "_N", "_dN"});
    endif
    m = [m; {"double", [kinds{k} "_poids"], f.w, "face weights", same{1};
             "double", [kinds{k} "_N"], f.N, "face shape values, nodes x points", same{2};
             "double", [kinds{k} "_dN"], f.dN, "face derivatives, 2 x nodes x points", same{3}}];
  endfor
endfunction

function s = counts (e)
  nf = columns (e.nloc);
  if (numel (e.faces) == 1)
    s = sprintf ("  static constexpr i32 n = %d, P = %d, F = %d, m = %d, q = %d;\n", e.n, ...
                 numel (e.w), nf, rows (e.nloc), numel (e.faces{1}.w));
  else
    s = sprintf (["  static constexpr i32 n = %d, P = %d, F = %d;\n" ...
                  "  static constexpr i32 m = %d, q = %d;     // quadrilateral faces\n" ...
                  "  static constexpr i32 m_t = %d, q_t = %d; // triangular faces 1 and 4\n"], ...
                 e.n, numel (e.w), nf, rows (e.nloc), numel (e.faces{1}.w), ...
                 rows (e.faces{2}.N), numel (e.faces{2}.w));
  endif
endfunction

function s = header_text (elts)
  s = [generated_note() ...
       "// Reference tables of the 3D solids, on the unit simplex, cube and prism of their elements.\n" ...
       "#pragma once\n\n#include <cstdint>\n\nnamespace elements {\n\nusing i32 = std::int32_t;\n"];
  for k = 1:numel (elts)
    e = elts{k};
    s = [s sprintf("\nstruct %s {\n", e.name) counts(e)];
    m = members (e);
    for j = 1:rows (m)
      if (isempty (m{j,5}))
        s = [s sprintf("  // %s\n  static const %s %s[%d];\n", m{j,4}, m{j,1}, m{j,2}, ...
                       numel (m{j,3}))];
      else
        s = [s sprintf("  // %s, %d values\n  static constexpr const %s* %s = %s;\n", m{j,4}, ...
                       numel (m{j,3}), m{j,1}, m{j,2}, m{j,5})];
      endif
    endfor
    s = [s "};\n"];
  endfor
  s = [s "\n} // namespace elements\n"];
endfunction

function s = source_text (elts)
  s = [generated_note() ...
       "// Values to 15 significant digits; values held in single precision to 17 digits, which\n" ...
       "// read back as the single number itself.\n" ...
       "#include \"vl_mk/elements/solid3d_tables.hpp\"\n\n// clang-format off\nnamespace elements {\n"];
  for k = 1:numel (elts)
    e = elts{k};
    m = members (e);
    for j = find (cellfun (@isempty, m(:,5)))'
      s = [s sprintf("\nconst %s %s::%s[%d] = {\n", m{j,1}, e.name, m{j,2}, numel (m{j,3})) ...
           values_text(m{j,3}, m{j,1}) "};\n"];
    endfor
  endfor
  s = [s "\n} // namespace elements\n// clang-format on\n"];
endfunction

function s = values_text (v, type)
  v = v(:)' + 0;  # no negative zeros
  if (strcmp (type, "i32"))
    words = arrayfun (@(a) sprintf ("%d", a), v, "UniformOutput", false);
  else
    words = arrayfun (@number, v, "UniformOutput", false);
  endif
  s = "";
  line = "   ";
  for k = 1:numel (words)
    w = [" " words{k} ","];
    if (numel (line) + numel (w) > 100)
      s = [s line "\n"];
      line = "   ";
    endif
    line = [line w];
  endfor
  s = [s line "\n"];
endfunction

## A value as stored: every value that is not a single-precision number has been rounded to 15
## digits already, so a value whose 15-digit decimal does not read back is a single number.
function w = number (a)
  w = sprintf ("%.15g", a);
  if (str2double (w) != a)
    w = sprintf ("%.17g", a);
  endif
endfunction
