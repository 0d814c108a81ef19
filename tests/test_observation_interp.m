## vl_time "cinterp": observations H' x of one column of X, written into y in place, each
## through an optional table whose search state lives in the descriptor.

%!function d = descriptor (records, tables)
%!  ## An interpolation array: the count, the 7-word records, then the tables (each given as
%!  ## [abscissae ordinates]); a record's table offset and row count are filled in from its
%!  ## position in `tables` (0 or less: no table, the row count is -1).
%!  n = rows (records);
%!  d = [n; zeros(7 * n, 1)];
%!  for e = 1:n
%!    r = records(e,:);
%!    if (r(4) > 0)
%!      tb = tables{r(4)};
%!      r(4:5) = [numel(d), rows(tb)];
%!      d = [d; tb(:)];
%!    else
%!      r(5) = -1;
%!    endif
%!    d(2 + 7 * (e - 1) + (0:6)) = r;
%!  endfor
%!endfunction

%!test
%! ## A record without a table writes the dot product; one with the table [0 0; 1 10] at the
%! ## abscissa 0.5 writes 5 and keeps its state in the descriptor.
%! H = [1 0; 0 1; 1 1];
%! X = [0 0.25; 0 0.5; 0 0];
%! d = descriptor ([0 0 0 0 0 1 2; 0 0 0 1 0 2 3], {[0 0; 1 10]});
%! y = zeros (4, 1);
%! vl_time ("cinterp", H, X, y, d, 1);
%! assert (y, [0; 0.25; 5; 0]);
%! assert (d(9:11)', [0 0.5 0.5]);

%!test
%! ## Random observations and tables: the records are those of "lininterp" on the dot products,
%! ## states included, and successive calls resume from the stored states.
%! rand ("state", 5); randn ("state", 5);
%! H = randn (6, 4); X = randn (6, 3);
%! t1 = sort (randn (9, 1)); y1 = randn (9, 1);
%! t2 = sort (randn (5, 1)); y2 = randn (5, 1);
%! d = descriptor ([0 0 0 1 0 4 1; 3 0 0 2 0 2 5; 0 0 0 0 0 3 2], {[t1 y1], [t2 y2]});
%! s1 = [0 0 0] + 0; s2 = [3 0 0] + 0;
%! for k = [2 0 1]
%!   y = zeros (6, 1);
%!   vl_time ("cinterp", H, X, y, d, k);
%!   o = H' * X(:,k+1);
%!   want = [vl_time("lininterp", [t1 y1], o(4), s1); o(3); 0; 0;
%!           vl_time("lininterp", [t2 y2], o(2), s2); 0];
%!   assert (y, want, 1e-14);
%!   assert (d([2:4 9:11])', [s1 s2], 1e-14);
%! endfor

%!test
%! ## A table without rows leaves its target as it was.
%! d = descriptor ([0 0 0 1 0 1 1], {zeros(0, 2)});
%! y = [7; 8];
%! vl_time ("cinterp", 2, 3, y, d, 0);
%! assert (y, [7; 8]);
%! assert (d(2:4)', [-1 6 NaN]);

%!test
%! ## Indices are checked before anything is written: nothing lands in y or the states.
%! H = ones (2, 2); X = ones (2, 2);
%! good = [0 0 0 0 0 1 1];
%! d0 = descriptor ([good; good], {});
%! cases = {d0, 2, "k out of range"; d0, -1, "k out of range"; d0, NaN, "k out of range";
%!          [3; d0(2:end)], 0, "desc count out of range"; [NaN; d0(2:end)], 0, "desc count out of range";
%!          zeros(0, 1), 0, "desc count out of range";
%!          descriptor([good; 0 0 0 0 0 3 1], {}), 0, "source out of range";
%!          descriptor([good; 0 0 0 0 0 0 1], {}), 0, "source out of range";
%!          descriptor([good; 0 0 0 0 0 1 3], {}), 0, "target out of range";
%!          descriptor([good; 0 0 0 0 0 1 0], {}), 0, "target out of range";
%!          descriptor([good; 0 0 0 0 0 1 NaN], {}), 0, "target out of range"};
%! d = descriptor ([good; 0 0 0 1 0 1 2], {[0 0; 1 1]});
%! for bad = {[16 2], [-1 2], [12 4], [0 NaN], [0 1e10]}
%!   d(12:13) = bad{1};
%!   cases(end+1,:) = {d, 0, "table out of range"};
%! endfor
%! for c = cases'
%!   y = zeros (2, 1);
%!   desc = c{1} + 0;
%!   assert_error (["vl_time: " c{3}], @vl_time, "cinterp", H, X, y, desc, c{2});
%!   assert (y, zeros (2, 1));
%!   assert (desc, c{1});
%! endfor
%! y = zeros (2, 1);
%! assert_error ("vl_time: 6 inputs required.", @vl_time, "cinterp", H, X, y, d0);
%! assert_error ("vl_time: H must be double", @vl_time, "cinterp", int32 (H), X, y, d0, 0);
%! assert_error ("vl_time: y must be double", @vl_time, "cinterp", H, X, int32 (y), d0, 0);
%! assert_error ("vl_time: desc must be double", @vl_time, "cinterp", H, X, y, sparse (d0), 0);
%! ## A negative count holds no record.
%! vl_time ("cinterp", H, X, y, [-2; d0(2:end)], 0);
%! assert (y, zeros (2, 1));
