## "asmsparse" and the missing-entry log ("initmissing", "getmissing"), checked against the
## host's own sparse(i,j,v) on random element sets (integer values, so summation order cannot
## matter).

%!function reset_log (mode)
%!  ## Closes the log, leaving `mode` set.
%!  evalc (sprintf ("vl_mk ('initmissing', %d, 0); vl_mk ('getmissing');", mode));
%!endfunction

%!function D = dof_pattern (elts, nnode, dofnum)
%!  ## DOF pattern of elements (columns of 0-based nodes), node v having the DOFs dofnum(:,v+1).
%!  [per, nel] = size (elts);
%!  P = vl_mk ("meshGraph", nnode, 1, per, int64 (0), int64 (nel), int64 (per), int64 (elts));
%!  k = rows (dofnum);
%!  D = vl_mk ("dofGraph", P, numel (dofnum), int32 (k * ones (nnode, 1)),
%!             int32 (k * (0:nnode-1)), int32 (dofnum));
%!endfunction

%!function [elts, dofnum] = random_mesh (nnode, nel, per)
%!  ## Elements of `per` distinct nodes, two DOFs per node numbered at random.
%!  elts = zeros (per, nel);
%!  for e = 1:nel
%!    elts(:,e) = randperm (nnode, per)' - 1;
%!  endfor
%!  dofnum = reshape (randperm (2 * nnode) - 1, 2, nnode);
%!endfunction

%!function map = packed_map (n)
%!  ## 1-based packed position of every entry of an n x n symmetric matrix.
%!  [r, c] = ndgrid (1:n);
%!  lo = min (r, c);
%!  hi = max (r, c);
%!  map = int32 (hi .* (hi - 1) / 2 + lo);
%!endfunction

%!function [i, j, v] = triplets (dofs, A)
%!  ## Triplets (1-based) of an element matrix, without its rows and columns of DOF -1.
%!  n = numel (dofs);
%!  i = repmat (dofs(:), 1, n);
%!  j = repmat (dofs(:)', n, 1);
%!  keep = i >= 0 & j >= 0;
%!  i = i(keep) + 1;
%!  j = j(keep) + 1;
%!  v = A(keep);
%!endfunction

%!function S = stored_zeros (n)
%!  ## A sparse n x n matrix whose every entry is stored and holds 0.
%!  S = vl_mk ("meshGraph", n, 1, n, int64 (0), int64 (1), int64 (n), int64 (0:n-1)');
%!  vl_mk ("asmsparse", S, int32 ([n; 0; 0; (0:n-1)']), -ones (n));
%!endfunction

%!function [msg, out] = failure (f)
%!  ## The error message of calling f and what it printed before failing.
%!  msg = "";
%!  out = evalc ("try, f (), catch err, msg = err.message; end");
%!  assert (! isempty (msg), "no error");
%!endfunction

%!test
%! ## Full, packed (with map) and sparse element storage, with and without `lower` and DOF -1,
%! ## give the matrix that sparse(i,j,v) sums from the same element matrices.
%! reset_log (0);
%! rand ("state", 11);
%! for storage = {"full", "packed", "sparse"}
%!   for lower = 0:1
%!     for drop = 0:1
%!       nnode = 14;
%!       [elts, dofnum] = random_mesh (nnode, 12, 3);
%!       D = dof_pattern (elts, nnode, dofnum);
%!       K = D * 1;
%!       n = 6;
%!       I = J = V = [];
%!       for e = 1:columns (elts)
%!         dofs = dofnum(:, elts(:,e) + 1)(:);
%!         if (drop)
%!           dofs(randi (n)) = -1;
%!         endif
%!         A = randi ([-9 9], n);
%!         switch (storage{1})
%!           case "full"
%!             vl_mk ("asmsparse", K, int32 ([n; 0; lower; dofs]), A);
%!           case "packed"
%!             A = A + A';
%!             vl_mk ("asmsparse", K, int32 ([n; 1; lower; dofs]), A(triu (true (n))),
%!                    packed_map (n));
%!           case "sparse"
%!             S = sparse (A .* (rand (n) < 0.6));
%!             A = full (S);
%!             vl_mk ("asmsparse", K, int32 ([n; 0; lower; dofs]), S);
%!         endswitch
%!         [i, j, v] = triplets (dofs, A);
%!         I = [I; i]; J = [J; j]; V = [V; v];
%!       endfor
%!       ref = sparse (I, J, V, rows (D), columns (D));
%!       if (lower)
%!         ref = tril (ref);
%!       endif
%!       assert (full (K - D), full (ref));
%!     endfor
%!   endfor
%! endfor

%!test
%! ## Mode 2: over several calls the log lists, in recording order and 0-based, exactly the
%! ## entries that sparse(i,j,v) adds outside the pattern (zero values are not recorded from a
%! ## full element matrix); the log grows by doubling.
%! reset_log (0);
%! rand ("state", 5);
%! nnode = 16;
%! [elts, dofnum] = random_mesh (nnode, 20, 3);
%! D = dof_pattern (elts(:, 1:6), nnode, dofnum);
%! K = D * 1;
%! n = 6;
%! expected = zeros (3, 0);
%! I = J = V = [];
%! out = evalc ("vl_mk ('initmissing', 2, 16)");
%! assert (out, "missing: mode: 2, alloc: 16\n");
%! grow = "";
%! for e = 1:columns (elts)
%!   dofs = dofnum(:, elts(:,e) + 1)(:);
%!   A = randi ([-2 2], n);
%!   grow = [grow evalc("vl_mk ('asmsparse', K, int32 ([n; 0; 0; dofs]), A)")];
%!   for c = 1:n
%!     for r = 1:n
%!       if (D(dofs(r) + 1, dofs(c) + 1) == 0 && A(r, c) != 0)
%!         expected(:, end+1) = [dofs(r); dofs(c); A(r, c)];
%!       endif
%!     endfor
%!   endfor
%!   [i, j, v] = triplets (dofs, A);
%!   I = [I; i]; J = [J; j]; V = [V; v];
%! endfor
%! out = evalc ("L = vl_mk ('getmissing');");
%! assert (out, sprintf ("miss: %d\n", columns (expected)));
%! assert (L, expected);
%! ref = sparse (I, J, V, rows (D), columns (D));
%! logged = sparse (L(1,:) + 1, L(2,:) + 1, L(3,:), rows (D), columns (D));
%! assert (full (logged), full (ref .* (D == 0)));
%! assert (full (K - D + logged), full (ref));
%! caps = 16 * 2 .^ (1:ceil (log2 (columns (expected) / 16)));
%! assert (grow, sprintf ("new alloc: %d\n", caps));

%!test
%! ## Capacity 4 receiving 5 entries grows once, to 8, and keeps all 5 in order.
%! reset_log (0);
%! K = sparse (1:3, 1:3, [1 1 1]);
%! A = ones (3);
%! A(3, 2) = 0;
%! evalc ("vl_mk ('initmissing', 2, 4)");
%! out = evalc ("vl_mk ('asmsparse', K, int32 ([3; 0; 0; 0; 1; 2]), A)");
%! assert (out, "new alloc: 8\n");
%! evalc ("L = vl_mk ('getmissing');");
%! assert (L, [1 2 0 0 1; 0 0 1 2 2; 1 1 1 1 1]);
%! assert (full (K), 2 * eye (3));

%!test
%! ## Mode 1: every call returns and empties the log (0 x 0 when nothing is missing); "getmissing"
%! ## then returns 0 x 0. Mode 3 records entries that nothing returns.
%! reset_log (0);
%! K = sparse (1:3, 1:3, [1 1 1]);
%! evalc ("vl_mk ('initmissing', 1, 2)");
%! L1 = vl_mk ("asmsparse", K, int32 ([2; 0; 0; 0; 2]), [1 2; 3 4]);
%! L2 = vl_mk ("asmsparse", K, int32 ([1; 0; 0; 1]), 5);
%! L3 = vl_mk ("asmsparse", K, int32 ([2; 0; 0; 2; 1]), [1 6; 7 4]);
%! assert ({L1, L2, L3}, {[2 0; 0 2; 3 2], zeros(0, 0), [1 2; 2 1; 7 6]});
%! out = evalc ("G = vl_mk ('getmissing');");
%! assert ({out, G}, {"miss: 0\n", zeros(0, 0)});
%! evalc ("vl_mk ('initmissing', 3, 2)");
%! vl_mk ("asmsparse", K, int32 ([2; 0; 0; 0; 2]), [1 2; 3 4]);
%! out = evalc ("G = vl_mk ('getmissing');");
%! assert ({out, G}, {"miss: 2\n", zeros(0, 0)});
%! assert (full (K), diag ([3 10 10]));

%!test
%! ## Absent entries of value 0: ignored in mode 0 for both storages; in a recording mode kept
%! ## from a sparse element matrix only. NaN is not zero.
%! reset_log (0);
%! K = sparse (1:3, 1:3, [1 1 1]);
%! vl_mk ("asmsparse", K, int32 ([2; 0; 0; 0; 2]), [1 0; 0 2]);
%! S = stored_zeros (2);
%! vl_mk ("asmsparse", S, int32 ([2; 0; 0; 0; 1]), [4 0; 0 5]);
%! vl_mk ("asmsparse", K, int32 ([2; 0; 0; 0; 2]), S);
%! assert (full (K), diag ([6 1 8]));
%! evalc ("vl_mk ('initmissing', 2, 4)");
%! vl_mk ("asmsparse", K, int32 ([2; 0; 0; 0; 2]), [1 0; 0 2]);
%! vl_mk ("asmsparse", K, int32 ([2; 0; 0; 0; 2]), S);
%! evalc ("L = vl_mk ('getmissing');");
%! assert (L, [2 0; 0 2; 0 0]);
%! reset_log (0);
%! [msg, out] = failure (@() vl_mk ("asmsparse", K, int32 ([2; 0; 0; 0; 2]), [1 NaN; 0 2]));
%! assert ({msg, out}, {"vl_mk: Non-existent matrix item!", "3 (C-row 0, C-col 2) nan"});

%!test
%! ## Mode 0: the diagnostic line of each storage, then the failure; K keeps what was added
%! ## before the failing entry.
%! reset_log (0);
%! K = sparse (1:3, 1:3, [1 1 1]);
%! [msg, out] = failure (@() vl_mk ("asmsparse", K, int32 ([2; 0; 0; 0; 2]), [1 2; 3 4]));
%! assert ({msg, out}, {"vl_mk: Non-existent matrix item!", "2 (C-row 2, C-col 0) 3.000000"});
%! assert (full (K), diag ([2 1 1]));
%! [msg, out] = failure (@() vl_mk ("asmsparse", K, int32 ([2; 0; 0; 0; 2]), sparse ([1 0; 0.1 4])));
%! assert ({msg, out}, {"vl_mk: Non-existent matrix item!", "2 (3,1) 0.1"});
%! assert (full (K), diag ([3 1 1]));

%!test
%! ## Failures that leave K untouched: the checks of the command, and what it refuses to read
%! ## outside K, the description, the map or the element values.
%! reset_log (0);
%! d = @(varargin) int32 ([varargin{:}]');
%! cases = {
%!   {sparse(ones (3)), d(2, 0, 0, 0, 1), [1 2 3], {}, "Number of values does not match full matrix!", "3 2 0"}
%!   {sparse(ones (3)), d(2, 1, 0, 0, 1), [1 2; 3 4], {}, "Number of values does not match triangle!", "4 2 1"}
%!   {sparse(ones (3)), d(1, 1, 0, 0), sparse(2), {}, "Symmetric sparse storage of element matrix not supported!", ""}
%!   {ones(3) + 0, d(2, 0, 0, 0, 1), [1 2; 3 4], {}, "K must be a sparse double matrix", ""}
%!   {sparse(ones (3)), d(2, 0, 0, 0, 3), [1 2; 3 4], {}, "DOF number out of range", ""}
%!   {sparse(ones (3)), d(2, 0, 0, -2, 1), [1 2; 3 4], {}, "DOF number out of range", ""}
%!   {sparse(ones (3, 2)), d(2, 0, 0, 0, 2), [1 2; 3 4], {}, "DOF number out of range", ""}
%!   {sparse(ones (3)), d(2, 0, 0, 0), [1 2; 3 4], {}, "DOF list shorter than n", ""}
%!   {sparse(ones (3)), [2 0 0 0 1], [1 2; 3 4], {}, "description must be int32", ""}
%!   {sparse(ones (3)), d(2, 0), [1 2; 3 4], {}, "description must hold n, sym and lower", ""}
%!   {sparse(ones (3)), d(2, 1, 0, 0, 1), [1 2 3], {int32([1 2 2 4])}, "map entry outside the element values", ""}
%!   {sparse(ones (3)), d(2, 1, 0, 0, 1), [1 2 3], {int32([0 2 2 3])}, "map entry outside the element values", ""}
%!   {sparse(ones (3)), d(2, 1, 0, 0, 1), [1 2 3], {int32([1 2 2])}, "map shorter than n*n", ""}
%!   {sparse(ones (3)), d(2, 1, 0, 0, 1), [1 2 3], {[1 2 2 3]}, "map must be int32", ""}
%!   {sparse(ones (3)), d(2, 1, 0, 0, 1), [1 2 3], {}, "symmetric element storage needs a map", ""}
%!   {sparse(ones (3)), d(2, 0, 0, 0, 1), sparse([1; 0; 0; 1]), {}, "sparse element matrix must be n by n", ""}
%!   {sparse(ones (3)), d(2, 0, 0, 0, 1), int32([1 2; 3 4]), {}, "element matrix must be double", ""}
%! };
%! for c = cases'
%!   [K, desc, values, map, text, line] = c{1}{:};
%!   before = full (K);
%!   [msg, out] = failure (@() vl_mk ("asmsparse", K, desc, values, map{:}));
%!   assert ({msg, out}, {["vl_mk: " text], line});
%!   assert (full (K), before);
%! endfor

%!error <At least 4 args required!> vl_mk ("asmsparse", sparse (1), int32 ([1 0 0 0]))
%!error <3 input arguments needed> vl_mk ("initmissing", 2)
%!error <capacity out of range> vl_mk ("initmissing", 2, -1)
%!error <mode out of range> vl_mk ("initmissing", NaN, 4)

## The log across `clear vl_mk` and the plug-in's lock, each in its own Octave.

%!function child_ok (lines)
%!  [status, out] = run_in_child (strjoin ([lines {"disp ('child ok')"}], "\n"));
%!  assert (status == 0 && any (strfind (out, "child ok")), "%s", out);
%!endfunction

%!shared probe
%! ## Ends the child unless the plug-in was reloaded, i.e. is back in mode 0.
%! probe = {"msg = '';"
%!          "evalc ('try, vl_mk (''asmsparse'', sparse (1:2, 1:2, 1), int32 ([2; 0; 0; 0; 1]), [1 5; 7 1]), catch err, msg = err.message; end');"
%!          "assert (msg, 'vl_mk: Non-existent matrix item!');"}';

%!test
%! ## An open log survives `clear`; "getmissing" unlocks, so the next `clear` unloads.
%! child_ok ([{"evalc ('vl_mk (''initmissing'', 2, 4)');"
%!             "clear vl_mk; clear all;"
%!             "K = sparse (1:2, 1:2, 1);"
%!             "vl_mk ('asmsparse', K, int32 ([2; 0; 0; 0; 1]), [1 5; 7 1]);"
%!             "clear vl_mk; clear all;"
%!             "evalc ('L = vl_mk (''getmissing'')');"
%!             "assert (L, [1 0; 0 1; 7 5]);"
%!             "clear vl_mk;"}' probe]);

%!test
%! ## "initmissing" on an open log replaces its arrays and locks once: one "getmissing" unlocks.
%! child_ok ([{"evalc ('vl_mk (''initmissing'', 2, 4)');"
%!             "evalc ('vl_mk (''initmissing'', 2, 8)');"
%!             "evalc ('L = vl_mk (''getmissing'')');"
%!             "assert (L, zeros (0, 0));"
%!             "clear vl_mk;"}' probe]);

%!test
%! ## A log without room, opened with capacity 0 or left by "getmissing" in mode 2, grows to a
%! ## usable size, reopens and is returned and unlocked as usual.
%! child_ok ([{"K = sparse (1:2, 1:2, 1);"
%!             "desc = int32 ([2; 0; 0; 0; 1]);"
%!             "evalc ('vl_mk (''initmissing'', 2, 0)');"
%!             "assert (evalc ('vl_mk (''asmsparse'', K, desc, [1 5; 7 1])'), sprintf ('new alloc: 256\\n'));"
%!             "evalc ('L = vl_mk (''getmissing'')');"
%!             "assert (L, [1 0; 0 1; 7 5]);"
%!             "assert (evalc ('vl_mk (''asmsparse'', K, desc, [1 2; 3 1])'), sprintf ('new alloc: 256\\n'));"
%!             "clear vl_mk; clear all;"
%!             "evalc ('L = vl_mk (''getmissing'')');"
%!             "assert (L, [1 0; 0 1; 3 2]);"
%!             "clear vl_mk;"}' probe]);
