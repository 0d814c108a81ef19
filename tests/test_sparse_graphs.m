## "meshGraph" and "dofGraph": pattern matrices (values 1, rows ascending in each column),
## checked against patterns the host computes from incidence matrices.

%!function P = mesh_graph (nnode, tables)
%!  ## Node pattern of groups given as {nodes per element, table of 0-based nodes (a rows)}.
%!  a = max (cellfun (@rows, tables(:,2)));
%!  T = [];
%!  first = size = per = [];
%!  for g = 1:rows (tables)
%!    t = tables{g,2};
%!    first(end+1) = columns (T);
%!    size(end+1) = columns (t);
%!    per(end+1) = tables{g,1};
%!    T = [T [t; -ones(a - rows (t), columns (t))]];
%!  endfor
%!  P = vl_mk ("meshGraph", nnode, rows (tables), a, int64 (first), int64 (size), int64 (per),
%!             int64 (T));
%!endfunction

%!function assert_pattern (P, ref)
%!  ## P holds the pattern of ref with every value 1 and rows ascending in storage order.
%!  assert (issparse (P));
%!  assert (size (P), size (ref));
%!  assert (full (P != 0), full (ref != 0));
%!  assert (all (nonzeros (P) == 1));
%!  [r, c] = find (P);
%!  assert (all (diff (r)(diff (c) == 0) > 0));
%!endfunction

%!function ref = incidence_pattern (nnode, tables)
%!  ## Nodes sharing an element; a node of no element has its one entry in row 0.
%!  E = sparse (nnode, 0);
%!  for g = 1:rows (tables)
%!    t = tables{g,2}(1:tables{g,1}, :);
%!    [r, c] = find (t >= 0);
%!    E = [E sparse(t(t >= 0) + 1, c, 1, nnode, columns (t))];
%!  endfor
%!  ref = spones (E * E');
%!  lonely = find (sum (ref) == 0);
%!  ref(1, lonely) = 1;
%!endfunction

%!test
%! ## Two triangles sharing nodes 1 and 2, then two DOFs per node.
%! P = mesh_graph (4, {3, [0 1; 1 2; 2 3]});
%! assert_pattern (P, sparse ([1 1 1 0; 1 1 1 1; 1 1 1 1; 0 1 1 1]));
%! D = vl_mk ("dofGraph", P, 8, int32 ([2 2 2 2]), int32 ([0 2 4 6]), int32 (0:7));
%! assert_pattern (D, kron (P, ones (2)));
%! assert (full (sum (D)), [6 6 8 8 8 8 6 6]);
%! ## A negative DOF number removes that DOF from every column.
%! D = vl_mk ("dofGraph", P, 8, int32 ([2 2 2 2]), int32 ([0 2 4 6]), int32 ([0 1 2 -1 4 5 6 7]));
%! ref = kron (P, ones (2));
%! ref(4, :) = 0;
%! ref(:, 4) = 0;
%! assert_pattern (D, ref);

%!test
%! ## Random groups with -1 entries, a dropped group and nodes of no element, against the
%! ## incidence pattern; then random DOF numbers per node against Q P Q'.
%! rand ("state", 3);
%! for trial = 1:5
%!   nnode = 25;
%!   t1 = reshape (randperm (nnode * 4, 3 * 8), 3, 8) - 1;
%!   t1(t1 >= nnode) = -1;
%!   t2 = reshape (randi (nnode - 5, 1, 4 * 6), 4, 6) - 1;
%!   t3 = reshape (randi (nnode, 1, 2 * 3), 2, 3) - 1;
%!   per = int64 ([3 4 9 2]);
%!   tables = {3, t1; 4, t2; 2, t3};
%!   a = 4;
%!   T = int64 ([[t1; -ones(1, 8)] t2 [t3; -ones(2, 3)] t2]);
%!   P = vl_mk ("meshGraph", nnode, 4, a, int64 ([0 8 14 17]), int64 ([8 6 3 6]), per, T);
%!   assert (per, int64 ([3 4 0 2]));
%!   assert_pattern (P, incidence_pattern (nnode, {3, t1; 4, t2; 2, t2}));
%!   k = randi (3, nnode, 1);
%!   num = randperm (sum (k)) - 1;
%!   num(rand (size (num)) < 0.2) = -1;
%!   start = [0; cumsum(k(1:end-1))];
%!   D = vl_mk ("dofGraph", P, sum (k), int32 (k), int32 (start), int32 (num));
%!   Q = sparse (sum (k), nnode);
%!   for v = 1:nnode
%!     d = num(start(v) + (1:k(v)));
%!     Q(d(d >= 0) + 1, v) = 1;
%!   endfor
%!   assert_pattern (D, spones (Q * P * Q'));
%! endfor

%!test
%! ## Patterns with no entries, or only the row-0 entries of nodes of no element, are valid
%! ## host arrays.
%! none = int64 (zeros (0, 1));
%! E = vl_mk ("meshGraph", 0, 0, 3, none, none, none, none);
%! assert ({size(E), nnz(E), issparse(E)}, {[0 0], 0, true});
%! assert (full (E + E'), zeros (0, 0));
%! L = vl_mk ("meshGraph", 3, 0, 3, none, none, none, none);
%! assert_pattern (L, sparse ([1 1 1; 0 0 0; 0 0 0]));
%! Z = vl_mk ("dofGraph", L, 4, int32 ([1 1 1]), int32 ([0 1 2]), int32 ([-1 -1 -1]));
%! assert ({size(Z), nnz(Z)}, {[4 4], 0});
%! assert (full (Z * Z' + 2 * Z), zeros (4));
%! Z(2, 3) = 5;
%! assert (find (Z), 10);
%! Z0 = vl_mk ("dofGraph", sparse (0, 0), 0, int32 ([]), int32 ([]), int32 ([]));
%! assert ({size(Z0), nnz(Z0)}, {[0 0], 0});

%!test
%! ## The same DOF number given to two coupled nodes fails the count check: DOF 2 is counted
%! ## for nodes 1 and 2 (8 rows each), so the running total adds 8 + 16 where the starts add 16;
%! ## the total is 64, the last start 56.
%! P = mesh_graph (4, {3, [0 1; 1 2; 2 3]});
%! msg = "";
%! out = evalc ("try, vl_mk ('dofGraph', P, 8, int32 ([2 2 2 2]), int32 ([0 2 4 6]), int32 ([0 1 2 3 2 5 6 7])), catch err, msg = err.message; end");
%! assert ({msg, out}, {"vl_mk: ERR_VerificationFail!", "(64 == 56)\n"});

%!test
%! ## Failures before anything is built; the caller's nodesPer is left as it was.
%! t = int64 ([0 1 2; 1 2 3]');
%! i = @(varargin) int64 ([varargin{:}]);
%! cases = {
%!   {4, 1, 3, i(0), i(2), i(3), int64([0 1 4; 1 2 3]'), "node number out of range"}
%!   {4, 1, 3, i(0), i(2), i(3), int64([0 1 -2; 1 2 3]'), "node number out of range"}
%!   {4, 1, 3, i(1), i(2), i(3), t, "element group outside the table"}
%!   {4, 1, 3, i(-1), i(1), i(3), t, "element group outside the table"}
%!   {4, 2, 3, i(0, 0), i(2, 1), i(5, 3), int64([0 1 9; 1 2 3]'), "node number out of range"}
%!   {4, 2, 3, i(0), i(2), i(3), t, "group arrays shorter than the group count"}
%!   {4, 1, 3, 0, i(2), i(3), t, "groupFirst must be int64"}
%!   {4, 1, 3, i(0), i(2), i(3), double(t), "element-node table must be int64"}
%!   {-1, 1, 3, i(0), i(2), i(3), t, "node count out of range"}
%!   {4, 1e10, 3, i(0), i(2), i(3), t, "group count out of range"}
%! };
%! for c = cases'
%!   args = c{1}(1:7);
%!   per = args{6} + 0;
%!   before = per + 0;
%!   msg = "";
%!   try
%!     vl_mk ("meshGraph", args{1:5}, per, args{7});
%!   catch err
%!     msg = err.message;
%!   end_try_catch
%!   assert ({msg, per}, {["vl_mk: " c{1}{8}], before});
%! endfor

%!test
%! P = mesh_graph (4, {3, [0 1; 1 2; 2 3]});
%! n = @(varargin) int32 ([varargin{:}]);
%! cases = {
%!   {P, 7, n(2, 2, 2, 2), n(0, 2, 4, 6), n(0:7), "DOF number out of range"}
%!   {P(:, 1:3), 8, n(2, 2, 2, 2), n(0, 2, 4, 6), n(0:7), "node pattern must be square"}
%!   {full(P), 8, n(2, 2, 2, 2), n(0, 2, 4, 6), n(0:7), "node pattern must be sparse"}
%!   {P, 8, n(2, 2, 2), n(0, 2, 4, 6), n(0:7), "dofsPerNode and dofStart need one entry per node"}
%!   {P, 8, n(2, 2, 2, 2), n(0, 2, 4, 7), n(0:7), "DOF list of a node outside dofNum"}
%!   {P, 8, n(2, 2, 2, 2), n(0, 2, 4, -1), n(0:7), "DOF list of a node outside dofNum"}
%!   {P, 8, n(2, 2, 2, 2), n(0, 2, 4, 6), 0:7, "dofNum must be int32"}
%!   {P, -1, n(2, 2, 2, 2), n(0, 2, 4, 6), n(0:7), "DOF count out of range"}
%! };
%! for c = cases'
%!   msg = "";
%!   try
%!     vl_mk ("dofGraph", c{1}{1:5});
%!   catch err
%!     msg = err.message;
%!   end_try_catch
%!   assert (msg, ["vl_mk: " c{1}{6}]);
%! endfor

## A node listing one DOF twice, seen only from a column that is not its own: that column
## would hold the row twice.
%!error <DOF numbers repeat in a column>
%! vl_mk ("dofGraph", sparse (2, 1, 1, 2, 2), 2, int32 ([1 2]), int32 ([0 1]), int32 ([0 1 1]));

%!error <8 input arguments needed> vl_mk ("meshGraph", 4, 1, 3, int64 (0), int64 (2), int64 (3))
%!error <6 input arguments needed> vl_mk ("dofGraph", sparse (1), 1, int32 (1), int32 (0))
