## "profile", "spind", "sp2st" and "addcol": skyline heights, symmetric renumbering and
## extraction checked against A(ind,ind), the structure form and back, and pattern extension
## checked against spones.

%!function assert_valid (B, A)
%!  ## B equals A, with the same class and complexity, and stores its entries in the order a
%!  ## sparse matrix must: rows strictly ascending in every column.
%!  assert (issparse (B) && isequal (size (B), size (A)) && iscomplex (B) == iscomplex (A));
%!  assert (isequal (B, A));
%!  assert (nnz (B), nnz (A));
%!  [r, c] = find (B);
%!  assert (all (diff (r)(diff (c) == 0) > 0));
%!endfunction

%!function B = spind (A, ind)
%!  B = sp_ops ("spind", A, ind);
%!endfunction

%!function A = random_sparse (N, density, complex)
%!  A = sprand (N, N, density);
%!  if (complex)
%!    A = A + 1i * spones (A) .* sprand (N, N, 1);
%!  endif
%!endfunction

## profile

%!test
%! A = sparse ([1 1 2 2 3], [1 2 2 3 3], 1);
%! assert (sp_ops ("profile", A), [1; 2; 2]);
%! ## Empty columns, the last one included, and a first entry below the diagonal have height 0.
%! A = sparse ([1 3 4 2], [1 2 2 4], 1, 5, 5);
%! assert (sp_ops ("profile", A), [1; 0; 0; 3; 0]);
%! assert (sp_ops ("profile", sparse (4, 4)), zeros (4, 1));
%! assert (size (sp_ops ("profile", sparse (0, 0))), [0 1]);

%!test
%! ## Against the skyline of each column: rows from the first stored entry down to the diagonal.
%! rand ("seed", 3);
%! A = sprand (60, 60, 0.05) + speye (60);
%! [r, c] = find (A);
%! first = accumarray (c, r, [60 1], @min);
%! assert (sp_ops ("profile", A), (1:60)' - first + 1);

%!error <^sp_ops: Two inputs required\.$> sp_ops ("profile")
%!error <^sp_ops: Two inputs required\.$> sp_ops ("profile", speye (2), 1)
%!error <^sp_ops: Matrix must be sparse\.$> sp_ops ("profile", eye (2))

## spind

%!test
%! ## A full permutation renumbers the caller's matrix in place; any other index vector
%! ## extracts a new matrix and leaves A as it was.
%! A = sparse ([1 2 3 3 1], [1 1 2 3 3], [1 2 3 4 5]);
%! B = sp_ops ("spind", A, [3 1 2]);
%! expect = sparse ([1 2 3 3 1], [1 1 2 3 3], [1 2 3 4 5])([3 1 2], [3 1 2]);
%! assert_valid (B, expect);
%! assert_valid (A, expect);
%! A = sparse ([1 2 3 3 1], [1 1 2 3 3], [1 2 3 4 5]);
%! B = sp_ops ("spind", A, [2 3]);
%! assert_valid (B, sparse ([1 2 3 3 1], [1 1 2 3 3], [1 2 3 4 5])([2 3], [2 3]));
%! assert_valid (A, sparse ([1 2 3 3 1], [1 1 2 3 3], [1 2 3 4 5]));
%! ## No stored entry in the selected rows and columns, and no index at all.
%! B = sp_ops ("spind", sparse (1, 1, 5, 3, 3), [3 2]);
%! assert_valid (B, sparse (2, 2));
%! assert_valid (sp_ops ("spind", sparse (1, 1, 5, 3, 3), []), sparse (0, 0));

%!test
%! ## Equal to A(ind,ind) in Octave, real and complex, for permutations and extractions in any
%! ## order (the complex matrix reaches the plug-in as a copy: only the result shows the change).
%! rand ("seed", 4); randn ("seed", 4);
%! for complex = [false true]
%!   for N = [1 7 40]
%!     A = random_sparse (N, 0.2, complex);
%!     for ind = {randperm(N), randperm(N, ceil (N / 2)), randperm(N, max (N - 1, 1)), N:-1:1}
%!       B = sp_ops ("spind", A * 1, ind{1});
%!       assert_valid (B, A(ind{1}, ind{1}));
%!     endfor
%!   endfor
%! endfor
%! ## Indices are truncated toward zero.
%! A = sparse (magic (4));
%! assert_valid (sp_ops ("spind", A * 1, [2.9 4.5]), A([2 4], [2 4]));

%!test
%! ## Rejected index vectors leave the caller's matrix as it was.
%! calls = {[4 1 2], [0 1 2], [1 1 2], [1 NaN 3], [2 2], [1 2 3 1], [0 5]};
%! texts = {"Index larger than sparse matrix size", "Index smaller than 1 or NaN", ...
%!          "Repeated index", "Index smaller than 1 or NaN", "Repeated index", ...
%!          "Repeated index", "Index larger than sparse matrix size"};
%! for k = 1:numel (calls)
%!   A = sparse (magic (3));
%!   assert_error (["sp_ops: " texts{k}], @spind, A, calls{k});
%!   assert_valid (A, sparse (magic (3)));
%! endfor

%!error <^sp_ops: three inputs are required\.$> sp_ops ("spind")
%!error <^sp_ops: Matrix must be sparse\.$> B = sp_ops ("spind", eye (3), [1 2])
%!error <^sp_ops: three inputs are required\.$> B = sp_ops ("spind", speye (3))
%!error <^sp_ops: three inputs are required\.$> B = sp_ops ("spind", speye (3), 1, 2)
%!error <^sp_ops: one output is required\.$> [B, C] = sp_ops ("spind", speye (3), [1 2])
%!error <^sp_ops: one output is required\.$> sp_ops ("spind", speye (3), [1 2])
%!error <^sp_ops: Matrix must be square\.$> B = sp_ops ("spind", sparse (4, 3), [1 2])
%!error <^sp_ops: Matrix must be double\.$> B = sp_ops ("spind", speye (3) > 0, [1 2])
%!error <^sp_ops: ind must be a full double array$> B = sp_ops ("spind", speye (3), int32 ([1 2]))
%!error <^sp_ops: ind must be a full double array$> B = sp_ops ("spind", speye (3), sparse ([1 2]))

## sp2st

%!test
%! ## Every allocated entry is exported, also those past the stored ones.
%! A = spalloc (4, 3, 5);
%! A(1, 1) = 1; A(2, 1) = 2; A(3, 3) = 3;
%! assert (nzmax (A), 5);
%! s = sp_ops ("sp2st", A);
%! assert (fieldnames (s), {"pr"; "ir"; "jc"; "nzmax"});
%! assert ({size(s.pr), size(s.ir), s.jc, s.nzmax}, {[1 5], [1 5], [0 2 2 3], 5});
%! assert ({s.pr(1:3), s.ir(1:3)}, {[1 2 3], [0 1 2]});
%! ## And back, nzmax included, from double and from 8-byte index arrays.
%! for cls = {"double", "int64", "uint64"}
%!   B = sp_ops ("sp2st", [4 3 s.nzmax], cast (s.ir, cls{1}), cast (s.jc, cls{1}), s.pr);
%!   assert_valid (B, A);
%!   assert (nzmax (B), 5);
%! endfor

%!test
%! ## Round trips of random matrices; complex values come back from a complex pr.
%! rand ("seed", 5);
%! for N = [1 9 50]
%!   A = sprand (N + 2, N, 0.3);
%!   s = sp_ops ("sp2st", A);
%!   B = sp_ops ("sp2st", [size(A) s.nzmax], s.ir, s.jc, s.pr);
%!   assert_valid (B, A);
%!   assert (nzmax (B), nzmax (A));
%!   Z = A + 2i * A;
%!   assert_valid (sp_ops ("sp2st", [size(A) s.nzmax], s.ir, s.jc, complex (s.pr, 2 * s.pr)), Z);
%! endfor
%! ## An 8-byte ir may be shorter than nzmax, and a pr shorter than nzmax leaves zeros.
%! B = sp_ops ("sp2st", [3 2 6], int64 ([2 0]), int64 ([0 1 2]), [5 6]);
%! assert_valid (B, sparse ([3 1], [1 2], [5 6], 3, 2));
%! assert (nzmax (B), 6);
%! B = sp_ops ("sp2st", [3 2 3], [2 0 1], [0 1 3], [5 6]);
%! assert (full (B), [0 6; 0 0; 5 0]);

%!test
%! ## Two or three inputs, or none, do nothing.
%! sp_ops ("sp2st");
%! sp_ops ("sp2st", [2 2 1], 0);
%! sp_ops ("sp2st", [2 2 1], 0, [0 1 1]);

%!test
%! ## Arrays that do not fit sz = [m n nzmax] are rejected before a matrix is made.
%! cases = {
%!   {int32([2 2 2]), [0 1], [0 1 2], [1 1]}, "Size must be given as double"
%!   {[2 2], [0 1], [0 1 2], [1 1]}, "Size must be [m n nzmax]"
%!   {[2 -1 2], [0 1], [0 1 2], [1 1]}, "Size must be [m n nzmax]"
%!   {[2 2 NaN], [0 1], [0 1 2], [1 1]}, "Size must be [m n nzmax]"
%!   {[2 2 2], int32([0 1]), [0 1 2], [1 1]}, "Pointer class mismatch"
%!   {[2 2 2], {0 1}, [0 1 2], [1 1]}, "Pointer class mismatch"
%!   {[2 2 2], int64([0 1]), [0 1 2], [1 1]}, "Pointer class mismatch"
%!   {[2 2 2], [0 1], int64([0 1 2]), [1 1]}, "Pointer class mismatch"
%!   {[2 2 2], sparse([0 1]), [0 1 2], [1 1]}, "Pointer class mismatch"
%!   {[2 2 2], [0 1], [0 1 2], int32([1 1])}, "Values must be given as double"
%!   {[2 2 2], [0 1], [0 1], [1 1]}, "jc must have n+1 entries"
%!   {[2 2 2], [0 1], [0 1 2 2], [1 1]}, "jc must have n+1 entries"
%!   {[2 2 2], [0 1], [1 1 2], [1 1]}, "jc must rise from 0 to at most nzmax"
%!   {[2 2 2], [0 1], [0 2 1], [1 1]}, "jc must rise from 0 to at most nzmax"
%!   {[2 2 2], [0 1], [0 1 3], [1 1]}, "jc must rise from 0 to at most nzmax"
%!   {[2 2 2], [0 1], [0 -1 2], [1 1]}, "jc must rise from 0 to at most nzmax"
%!   {[2 2 2], [0 1], [0 NaN 2], [1 1]}, "jc must rise from 0 to at most nzmax"
%!   {[2 2 2], int64([0 1]), int64([0 1 3]), [1 1]}, "jc must rise from 0 to at most nzmax"
%!   {[2 2 3], [0 1], [0 1 2], [1 1]}, "ir length does not match nzmax"
%!   {[2 2 1], [0 1], [0 1 1], [1 1]}, "ir length does not match nzmax"
%!   {[2 2 2], int64([0 1 1]), int64([0 1 2]), [1 1]}, "ir length does not match nzmax"
%!   {[2 2 3], int64([0]), int64([0 1 2]), [1 1]}, "ir length does not match nzmax"
%!   {[2 2 2], [0 1], [0 1 2], [1 1 1]}, "pr length exceeds nzmax"
%!   {[2 2 2], [0 2], [0 1 2], [1 1]}, "Row indices must lie below the row count"
%!   {[2 2 2], [0 -1], [0 1 2], [1 1]}, "Row indices must lie below the row count"
%!   {[2 2 2], [0 NaN], [0 1 2], [1 1]}, "Row indices must lie below the row count"
%!   {[2 2 3], [0 1 -1], [0 1 2], [1 1]}, "Row indices must lie below the row count"
%!   {[2 2 2], int64([0 2]), int64([0 1 2]), [1 1]}, "Row indices must lie below the row count"
%!   {[2 2 2], int64([0 -1]), int64([0 1 2]), [1 1]}, "Row indices must lie below the row count"
%! };
%! for k = 1:rows (cases)
%!   assert_error (["sp_ops: " cases{k, 2}], @sp_ops, "sp2st", cases{k, 1}{:});
%! endfor

%!error <^sp_ops: Matrix must be sparse\.$> sp_ops ("sp2st", eye (2))
%!error <^sp_ops: Matrix must be double\.$> sp_ops ("sp2st", speye (2) > 0)

## addcol

%!test
%! P = sp_ops ("addcol", sparse (1, 1, 7, 2, 2), 1);
%! assert_valid (P, sparse ([1 3 3 1 2 3], [1 1 2 3 3 3], 1));
%! ## n = 0 gives the pattern of A; n is truncated.
%! assert_valid (sp_ops ("addcol", sparse ([1 2], [2 1], [3 4]), 0), sparse ([1 2], [2 1], 1));
%! assert_valid (sp_ops ("addcol", sparse (2, 2), 1.7), sparse ([3 3 1 2 3], [1 2 3 3 3], 1));
%! assert_valid (sp_ops ("addcol", sparse (0, 0), 2), sparse (ones (2)));

%!test
%! ## Equal to spones([spones(A) ones(m,n); ones(n,m+n)]).
%! rand ("seed", 6);
%! for m = [1 5 30]
%!   A = sprand (m, m, 0.2) - sprand (m, m, 0.1);
%!   for n = 0:3
%!     P = sp_ops ("addcol", A, n);
%!     assert_valid (P, spones ([spones(A) ones(m, n); ones(n, m + n)]));
%!   endfor
%! endfor

%!error <^sp_ops: Three inputs required\.$> sp_ops ("addcol", speye (2))
%!error <^sp_ops: Matrix must be sparse\.$> sp_ops ("addcol", eye (2), 1)
%!error <^sp_ops: Matrix must be square\.$> sp_ops ("addcol", sparse (3, 2), 1)
%!error <^sp_ops: n must be a non-negative count$> sp_ops ("addcol", speye (2), -1)
%!error <^sp_ops: n must be a non-negative count$> sp_ops ("addcol", speye (2), NaN)
%!error <^sp_ops: n must be a non-negative count$> sp_ops ("addcol", speye (2), [])
