## "insertinkie", "mind" and "mindsym": sparse assembly from index codes given as arrays, as a
## kie buffer or as an index/value file, with the range table, checked against Octave's sparse().

%!function m = messages (texts)
%!  m = cellfun (@(s) ["sp_ops: " s], texts, "UniformOutput", false);
%!endfunction

%!function assert_valid (K, N)
%!  ## A real N x N sparse matrix that stores exactly its non-zeros (Octave shows at least one
%!  ## allocated entry), rows ascending per column.
%!  assert (issparse (K) && isreal (K) && isequal (size (K), [N N]));
%!  assert (nzmax (K), max (nnz (K), 1));
%!  [r, c] = find (K);
%!  assert (all (diff (r)(diff (c) == 0) > 0));
%!endfunction

%!function [i, j, v] = triplets (N, n, side)
%!  ## n random integer triplets with many repeated positions and sums that cancel; side
%!  ## "upper" or "lower" keeps them on one side of the diagonal (diagonal included).
%!  i = randi (N, n, 1);
%!  j = randi (N, n, 1);
%!  switch (side)
%!    case "upper"
%!      [i, j] = deal (min (i, j), max (i, j));
%!    case "lower"
%!      [i, j] = deal (max (i, j), min (i, j));
%!  endswitch
%!  v = randi ([-3 3], n, 1);
%!endfunction

%!function write_pairs (file, codes, values)
%!  fid = fopen (file, "w");
%!  fwrite (fid, numel (codes), "int32");
%!  fwrite (fid, codes, "double");
%!  fwrite (fid, values, "double");
%!  fclose (fid);
%!endfunction

%!test
%! ki = [1 5 5 9];
%! K = sp_ops ("mind", ki, [1 2 3 4], 3);
%! assert (K, sparse ([1 2 3], [1 2 3], [1 5 4], 3, 3));
%! assert_valid (K, 3);
%! assert (ki(1), -1);
%! ## Sums of exactly 0 are dropped; the codes still count as assembled.
%! ki = [2 2];
%! K = sp_ops ("mind", ki, [1 -1], 2);
%! assert ({size(K), nnz(K), ki(1)}, {[2 2], 0, -1});
%! assert_valid (K, 2);
%! ## NaN counts as non-zero.
%! K = sp_ops ("mind", [4 4 1], [NaN 1 2], 2);
%! assert (full (K), [2 0; 0 NaN]);
%! assert_valid (K, 2);

%!test
%! ## Equal codes are summed in the order the heap sort leaves them: three equal keys come out
%! ## as the second, third, then first pair, so (1e16 - 1e16) + 1 = 1, where the input order
%! ## (1 + 1e16) - 1e16 would give 0.
%! assert (full (sp_ops ("mind", [5 5 5], [1 1e16 -1e16], 3)), [0 0 0; 0 1 0; 0 0 0]);
%! assert (nnz (sp_ops ("mind", [5 5 5], [1e16 -1e16 1], 3)), 0);

%!test
%! ## "mind" equals sparse(i,j,v,N,N) on triplets with repeated positions.
%! rand ("seed", 1); randn ("seed", 1);
%! for c = {{1, 40}, {7, 3000}, {60, 20000}}
%!   [N, n] = deal (c{1}{:});
%!   [i, j, v] = triplets (N, n, "any");
%!   ki = i + (j - 1) * N;
%!   K = sp_ops ("mind", ki, v + 0, N);
%!   assert (isequal (K, sparse (i, j, v, N, N)));
%!   assert_valid (K, N);
%!   assert (ki(1), -1);
%! endfor

%!test
%! ## "mindsym" equals S + S.' - diag(diag(S)) for triplets on either side of the diagonal, and
%! ## for triplets holding both (i,j) and (j,i), which are summed.
%! rand ("seed", 2);
%! N = 30;
%! for side = {"upper", "lower", "any"}
%!   [i, j, v] = triplets (N, 4000, side{1});
%!   S = sparse (i, j, v, N, N);
%!   K = sp_ops ("mindsym", i + (j - 1) * N, v + 0, N);
%!   assert (isequal (K, S + S.' - diag (diag (S))), side{1});
%!   assert_valid (K, N);
%! endfor
%! K = sp_ops ("mindsym", [1 2], [3 7], 2);
%! assert (full (K), [3 7; 7 0]);
%! K = sp_ops ("mindsym", [2 3], [5 -5], 2);
%! assert (nnz (K), 0);

%!test
%! ## The largest code N^2 lands at (N, N); NW selects the first pairs.
%! K = sp_ops ("mind", [16 1], [2 3], 4);
%! assert (K, sparse ([4 1], [4 1], [2 3], 4, 4));
%! ki = [1 6 11 16];
%! K = sp_ops ("mind", ki, [1 2 3 4], [4 2]);
%! assert ({K, ki(1)}, {sparse([1 2], [1 2], [1 2], 4, 4), -1});
%! K = sp_ops ("mind", [1 6 11 16], [1 2 3 4], [4; 3]);
%! assert (K, sparse (1:3, 1:3, 1:3, 4, 4));

%!test
%! ## No pairs: an empty N x N matrix, the codes untouched.
%! ki = zeros (0, 1);
%! assert (sp_ops ("mind", ki, zeros (0, 1), 3), sparse (3, 3));
%! ki = [5 6];
%! K = sp_ops ("mindsym", ki, [1 2], [3 0]);
%! assert ({size(K), nnz(K), ki}, {[3 3], 0, [5 6]});

%!test
%! ## Range table [first last coefficient]: 1 keeps, 0 drops, others scale; rows in any order;
%! ## rows with last < first are ignored; pairs outside every run are dropped.
%! codes = [1 2 3 4 4 6];
%! values = [1 2 3 4 5 6];
%! for c = {{[1 2 1; 4 4 0.5], [1 2 0 2 0 0]}, {[4 4 0.5; 3 1 7; 1 2 1], [1 2 0 2 0 0]}, ...
%!          {[2 3 0; 5 6 2], [0 0 0 0 10 12]}, {[1 6 -1], -values}, {[2 5 1], [0 2 3 4 5 0]}}
%!   [table, keep] = deal (c{1}{:});
%!   K = sp_ops ("mind", codes + 0, values + 0, 3, table);
%!   assert (K, sparse (mod (codes - 1, 3) + 1, floor ((codes - 1) / 3) + 1, keep, 3, 3));
%!   assert_valid (K, 3);
%! endfor
%! ## All runs dropped: an empty result and the codes untouched.
%! ki = [1 2];
%! K = sp_ops ("mind", ki, [1 2], 2, [1 2 0]);
%! assert ({K, ki}, {sparse(2, 2), [1 2]});

%!error <^sp_ops: indices must be positive$> sp_ops ("mind", [1 2 3 4], [1 2 3 4], 3, [-1 2 1])
%!error <^sp_ops: mind . size\(ke\)$> sp_ops ("mind", [1 2 3 4], [1 2 3 4], 3, [1 5 1])
%!error <^sp_ops: NW must be <= length\(ki\)$> sp_ops ("mind", [1 2 3 4], [1 2 3 4], [4 5])
%!error <^sp_ops: index exceeds matrix dimension \(ki.N\^2\)$> sp_ops ("mind", [1 17], [1 2], 4)
%!error <^sp_ops: index exceeds matrix dimension \(ki.N\^2\)$> sp_ops ("mindsym", [1 5], [1 2], 2)
%!error <^sp_ops: data and index must have the same size$> sp_ops ("mind", [1 2], [1; 2], 2)
%!error <^sp_ops: Bad number of inputs\.$> sp_ops ("mind", 1, 1)
%!error <^sp_ops: Bad number of outputs\.$> [a, b] = sp_ops ("mindsym", 1, 1, 1)
%!error <^sp_ops: ke must be real$> sp_ops ("mind", 1, 1i, 1)
%!error <^sp_ops: ki must be full$> sp_ops ("mind", sparse (1), 1, 1)
%!error <^sp_ops: ke must be full$> sp_ops ("mind", 1, sparse (1), 1)

%!test
%! ## insertinkie: full and sparse element matrices give the same pairs, in column order;
%! ## negative map entries and zeros are skipped, NaN is appended.
%! for K = {[1 0; 2 3], sparse([1 0; 2 3])}
%!   kie = zeros (4, 2);
%!   count = zeros (1, 1, "int32");
%!   sp_ops ("insertinkie", K{1}, int32 ([0 4]), kie, count, 10);
%!   assert ({kie, count}, {[1 1; 5 2; 45 3; 0 0], int32(3)});
%! endfor
%! kie = zeros (5, 2);
%! count = zeros (1, 1, "int32");
%! sp_ops ("insertinkie", [1 2 NaN; 4 5 6; 7 8 9], int32 ([2 -1 0]), kie, count, [5 99]);
%! assert ({kie, count}, {[13 1; 11 7; 3 NaN; 1 9; 0 0], int32(4)});
%! ## The count advances from where it stands.
%! sp_ops ("insertinkie", [1 2; 3 4], int32 ([-1 1]), kie, count, 5);
%! assert ({kie(5, :), count}, {[7 4], int32(5)});

%!test
%! ## Element matrices through insertinkie and mind give the assembled global matrix; upper
%! ## triangles through mindsym the symmetric one, whatever the order of the map.
%! rand ("seed", 3);
%! N = 20;
%! kie = zeros (2000, 2);
%! tri = zeros (2000, 2);
%! [count, tcount] = deal (zeros (1, 1, "int32"), zeros (1, 1, "int32"));
%! G = zeros (N);
%! for e = 1:30
%!   map = randperm (N, 5) - 1;
%!   map(randi (8)) = -1;            # often one DOF is not assembled
%!   map = map(1:5);
%!   A = randi ([-4 4], 5, 5);
%!   Ke = A + A';
%!   if (e <= 10) Ke = sparse (Ke); endif
%!   sp_ops ("insertinkie", Ke, int32 (map), kie, count, N);
%!   sp_ops ("insertinkie", triu (Ke), int32 (map), tri, tcount, N);
%!   in = map >= 0;
%!   G(map(in) + 1, map(in) + 1) += Ke(in, in);
%! endfor
%! n = count;
%! K = sp_ops ("mind", kie, count, N);
%! assert ({K, kie(1, 1), count}, {sparse(G), -1, n});
%! assert_valid (K, N);
%! K = sp_ops ("mindsym", tri, tcount, N);
%! assert (isequal (K, sparse (G)));
%! assert_valid (K, N);

%!test
%! ## A full buffer ends the call; pairs appended before stay, and so does the count.
%! kie = zeros (2, 2);
%! count = zeros (1, 1, "int32");
%! out = evalc ("try, sp_ops ('insertinkie', [1 2; 3 4], int32 ([0 1]), kie, count, 2); catch err, end");
%! assert ({out, err.message}, {"At 6\n", "sp_ops: Kie buffer overflow"});
%! assert ({kie, count}, {[1 1; 2 3], int32(2)});
%! try
%!   sp_ops ("insertinkie", sparse (1), int32 (0), kie, count, 2);
%! catch err
%!   assert (err.message, "sp_ops: Realloc requires output");
%! end_try_catch
%! assert ({kie, count}, {[1 1; 2 3], int32(2)});
%! ## Nothing to append into a full buffer is no error.
%! sp_ops ("insertinkie", 0, int32 (0), kie, count, 2);

%!error <^sp_ops: Not enough inputs\.$> sp_ops ("insertinkie", 1, int32 (0), zeros (2), int32 (0))
%!error <^sp_ops: No output is required\.$> a = sp_ops ("insertinkie", 1, int32 (0), zeros (2), zeros (1, 1, "int32"), 1)
%!error <^sp_ops: Matrix must be square\.$> sp_ops ("insertinkie", ones (2, 3), int32 ([0 1 2]), zeros (9, 2), zeros (1, 1, "int32"), 1)

%!test
%! ## The file form equals the array form and leaves nothing of the caller's changed.
%! rand ("seed", 4);
%! N = 25;
%! [i, j, v] = triplets (N, 5000, "upper");
%! codes = i + (j - 1) * N;
%! file = [tempname() ".bin"];
%! write_pairs (file, codes, v);
%! unwind_protect
%!   for sym = {"mind", "mindsym"}
%!     for table = {{}, {[10 4000 1; 4001 4500 -2]}}
%!       K = sp_ops (sym{1}, file, 0, N, table{1}{:});
%!       assert (isequal (K, sp_ops (sym{1}, codes + 0, v + 0, N, table{1}{:})));
%!       assert_valid (K, N);
%!     endfor
%!   endfor
%!   write_pairs (file, [], []);
%!   assert (sp_ops ("mind", file, 0, 3), sparse (3, 3));
%! unwind_protect_cleanup
%!   delete (file);
%! end_unwind_protect

%!test
%! ## Calls that would read or write outside the caller's arrays or the file's data without
%! ## their checks.
%! setup = ["d = tempname (); mkdir (d);\n" ...
%!          "f = fopen ([d '/short'], 'w'); fwrite (f, 1000, 'int32'); fwrite (f, 1:10, 'double'); fclose (f);\n" ...
%!          "f = fopen ([d '/negative'], 'w'); fwrite (f, -2, 'int32'); fwrite (f, 1:10, 'double'); fclose (f);\n" ...
%!          "f = fopen ([d '/tiny'], 'w'); fwrite (f, 1, 'int16'); fclose (f);\n"];
%! calls = {
%!   "sp_ops ('mind', [d '/none'], 0, 3)"
%!   "sp_ops ('mind', [d '/short'], 0, 3)"
%!   "sp_ops ('mind', [d '/negative'], 0, 3)"
%!   "sp_ops ('mind', [d '/tiny'], 0, 3)"
%!   "sp_ops ('mind', [1 2 3 4], [1 2], 3)"
%!   "sp_ops ('mind', [1 2 3 4], [1 2 3 4], [3 -2])"
%!   "sp_ops ('mind', [1 0 3], [1 2 3], 3)"
%!   "sp_ops ('mindsym', [-4 2 3], [1 2 3], 3)"
%!   "sp_ops ('mind', [1 NaN 3], [1 2 3], 3)"
%!   "sp_ops ('mind', [1 2.5 3], [1 2 3], 3)"
%!   "sp_ops ('mind', zeros (3, 2), int32 (4), 3)"
%!   "sp_ops ('mind', zeros (3, 2), int32 (-1), 3)"
%!   "sp_ops ('mind', zeros (3, 1), int32 (1), 3)"
%!   "sp_ops ('mind', [1 2 3], [1 2 3], -2)"
%!   "sp_ops ('mind', [1 2 3], [1 2 3], NaN)"
%!   "sp_ops ('mind', [1 2 3], [1 2 3], [])"
%!   "sp_ops ('mind', [1 2 3], single ([1 2 3]), 3)"
%!   "sp_ops ('mind', [1 2 3 4], [1 2 3 4], 3, [1 3 2; 2 4 2])"
%!   "sp_ops ('mind', [1 2 3 4], [1 2 3 4], 3, [1 3])"
%!   "sp_ops ('insertinkie', eye (3) + 0, int32 ([0 1]), zeros (9, 2), zeros (1, 1, 'int32'), 3)"
%!   "sp_ops ('insertinkie', eye (3) + 0, [0 1 2], zeros (9, 2), zeros (1, 1, 'int32'), 3)"
%!   "sp_ops ('insertinkie', eye (3) + 0, int32 ([0 1 2]), zeros (9, 1), zeros (1, 1, 'int32'), 3)"
%!   "sp_ops ('insertinkie', eye (3) + 0, int32 ([0 1 2]), zeros (9, 2), int32 (-1), 3)"
%!   "sp_ops ('insertinkie', eye (3) + 0, int32 ([0 1 2]), zeros (9, 2), 0, 3)"
%!   "sp_ops ('insertinkie', eye (3) + 0, int32 ([0 1 2]), zeros (9, 2), zeros (1, 1, 'int32'), [])"
%!   "sp_ops ('insertinkie', int32 (eye (3)), int32 ([0 1 2]), zeros (9, 2), zeros (1, 1, 'int32'), 3)"
%! };
%! expect = messages ({
%!   "Cannot open the index file"
%!   "Index file shorter than its count"
%!   "Negative count in the index file"
%!   "Error reading the index file"
%!   "data and index must have the same size"
%!   "NW must not be negative"
%!   "ki must be >= 1"
%!   "ki must be >= 1"
%!   "ki must hold whole numbers"
%!   "ki must hold whole numbers"
%!   "kie count out of range"
%!   "kie count out of range"
%!   "kie must be a double array of two columns"
%!   "sz must give a matrix order"
%!   "sz must give a matrix order"
%!   "sz must be double"
%!   "ke must be double"
%!   "range table runs must not overlap"
%!   "range table must have three columns"
%!   "map must have an entry per row of the matrix."
%!   "map must be int32."
%!   "kie must be a double array of two columns"
%!   "kie count out of range"
%!   "count must be int32."
%!   "mult must be double."
%!   "Matrix must be double."
%! }');
%! assert (errors_in_child (setup, calls), expect);

%!test
%! ## A refused call leaves the caller's codes and values as they were.
%! ki = [3 1 2 0];
%! ke = [1 2 3 4];
%! for table = {{}, {[1 3 1; 3 4 2]}}
%!   try
%!     sp_ops ("mind", ki, ke, 2, table{1}{:});
%!   catch
%!   end_try_catch
%! endfor
%! assert ({ki, ke}, {[3 1 2 0], [1 2 3 4]});
