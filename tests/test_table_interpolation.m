## Table interpolation through vl_time "lininterp": values against interp1, the search state kept
## in the caller's array, jumps, extrapolation, complex tables and the one-row, one-column and
## empty tables.

%!function s = state (k)
%!  ## A fresh search state starting at interval k.
%!  s = [k 0 0] + 0;
%!endfunction

%!function [t, y] = random_table (n, ncol, jumps)
%!  ## Ascending abscissae with `jumps` abscissae written twice, and ncol ordinate columns.
%!  t = cumsum (0.1 + rand (n - jumps, 1)) - n / 4;
%!  j = sort (randperm (n - jumps - 2, jumps) + 1);
%!  t = sort ([t; t(j)]);
%!  y = randn (n, ncol);
%!endfunction

%!test
%! ## The state after each call: interval where the search stopped, first query, coefficient.
%! tb = [0 0; 1 10; 2 20];
%! s = state (0);
%! assert (vl_time ("lininterp", tb, 0.5, s), 5);
%! assert (s, [0 0.5 0.5]);
%! assert (vl_time ("lininterp", tb, 3, s), 30);
%! assert (s, [2 3 2]);
%! assert (vl_time ("lininterp", tb, -1, s), -10);
%! assert (s, [0 -1 -1]);
%! ## Two queries: the first query and the coefficient of the last are kept.
%! s = state (0);
%! assert (vl_time ("lininterp", tb, [0.5 1.5], s), [5; 15]);
%! assert (s, [1 0.5 0.5]);

%!test
%! ## Random queries, inside and beyond the table, in random and in ascending order, several
%! ## ordinate columns, with and without jumps: interp1 away from the jumps.
%! rand ("state", 1); randn ("state", 1);
%! for jumps = [0 3]
%!   [t, y] = random_table (40, 3, jumps);
%!   x = t(1) - 2 + (t(end) - t(1) + 4) * rand (500, 1);
%!   for q = {x, sort(x)}
%!     got = vl_time ("lininterp", [t y], q{1}, state (0));
%!     assert (got, interp1 (t, y, q{1}, "linear", "extrap"), 1e-12);
%!   endfor
%! endfor

%!test
%! ## A cached state gives the values of a cold search from every start, on random queries and
%! ## on every abscissa (both sides agree at an ordinary one; a jump gives the mean).
%! rand ("state", 2); randn ("state", 2);
%! [t, y] = random_table (12, 2, 2);
%! x = [t; t(1) - 1; t(end) + 1; t(1) + (t(end) - t(1)) * rand(30, 1)];
%! x = x(randperm (numel (x)));
%! s = state (0);
%! cached = zeros (numel (x), 2);
%! for i = 1:numel (x)
%!   cached(i,:) = vl_time ("lininterp", [t y], x(i), s);
%!   for k = 0:numel (t) + 1
%!     assert (vl_time ("lininterp", [t y], x(i), state (k)), cached(i,:), 1e-13);
%!   endfor
%! endfor
%! ok = ! ismember (x, t(diff (t) == 0));
%! assert (cached(ok,:), interp1 (t, y, x(ok), "linear", "extrap"), 1e-12);
%! j = find (diff (t) == 0);
%! assert (vl_time ("lininterp", [t y], t(j), state (0)), (y(j,:) + y(j+1,:)) / 2, 1e-15);

%!test
%! ## The interval where the search stops: the one holding the query seen from the start (from
%! ## below an abscissa is reached on the interval under it, from above on the one over it); a
%! ## start at or beyond the last row remembers a query in the last interval as beyond it.
%! tb = [0 0; 1 10; 2 20; 3 30];
%! cases = {0, 1.5, 1; 0, 1, 0; 3, 1, 1; 0, 2.5, 2; 3, 2.5, 3; 9, 2.5, 3; 1, 7, 3; 2, -7, 0};
%! for c = cases'
%!   s = state (c{1});
%!   vl_time ("lininterp", tb, c{2}, s);
%!   assert (s(1), c{3});
%! endfor

%!test
%! ## On a jump written twice the value is the mean, from any start; with no output only the
%! ## state changes, and the search then stops on the interval below or above the jump.
%! tb = [0 0; 1 10; 1 20; 2 30];
%! for k = 0:3
%!   s = state (k);
%!   assert (vl_time ("lininterp", tb, 1, s), 15);
%!   assert (s, [k 1 0.5]);
%! endfor
%! s = state (0);
%! vl_time ("lininterp", tb, 1, s);
%! assert (s, [0 1 1]);
%! s = state (3);
%! vl_time ("lininterp", tb, 1, s);
%! assert (s, [3 1 0]);

%!test
%! ## Start indices that are negative, too large for an int or NaN start at 0; one beyond the
%! ## table is walked down from the end.
%! tb = [0 0; 1 10; 1 20; 2 30];
%! for k = [-3 1e10 NaN -Inf]
%!   s = state (k);
%!   vl_time ("lininterp", tb, 1, s);
%!   assert (s, [0 1 1]);
%! endfor
%! s = state (50);
%! vl_time ("lininterp", tb, 1, s);
%! assert (s, [3 1 0]);

%!test
%! ## A one-column table answers the 1-based interval number, npts - 1 beyond the last row.
%! s = state (0);
%! assert (vl_time ("lininterp", [0; 1; 2; 4], [-1 0.5 1 1.5 3.9 9], s), [1; 1; 1; 2; 3; 3]);
%! assert (s, [3 -1 3.5]);
%! ## A NaN query stays on the start interval with a NaN coefficient.
%! s = state (1);
%! assert (vl_time ("lininterp", [0; 1; 2; 4], NaN, s), 2);
%! assert (isnan (s(3)));

%!test
%! ## A one-row table gives its ordinates everywhere and reads no second row (an Inf there
%! ## would turn into NaN).
%! s = state (0);
%! assert (vl_time ("lininterp", [5 7 -8], [-1; 5; 9], s), repmat ([7 -8], 3, 1));
%! assert (s, [0 -1 0]);
%! assert (vl_time ("lininterp", [5 1 Inf], 9, state (0)), [1 Inf]);
%! s = state (0);
%! vl_time ("lininterp", [5 7 8], 2, s);
%! assert (s, [0 2 1]);

%!test
%! ## A table without rows: no interpolated value, the interval number 1, state [-1 x(1) NaN].
%! s = state (2);
%! assert (vl_time ("lininterp", zeros (0, 3), [4 5], s), zeros (2, 2));
%! assert (s, [-1 4 NaN]);
%! assert (vl_time ("lininterp", zeros (0, 1), [4 5], state (0)), [1; 1]);
%! s = state (2);
%! vl_time ("lininterp", zeros (0, 2), 4, s);
%! assert (s, [-1 4 NaN]);

%!test
%! ## A complex table interpolates its imaginary ordinates too; its imaginary abscissae are not
%! ## read.
%! rand ("state", 3); randn ("state", 3);
%! [t, y] = random_table (20, 2, 0);
%! z = y + 1i * randn (20, 2);
%! x = t(1) - 1 + (t(end) - t(1) + 2) * rand (50, 1);
%! got = vl_time ("lininterp", [t + 1i * randn(20, 1), z], x, state (0));
%! assert (iscomplex (got));
%! assert (got, interp1 (t, z, x, "linear", "extrap"), 1e-12);

%!test
%! ## An empty x returns 0 x 0 and leaves the state alone; a matrix x gives its first
%! ## max(rows, columns) values.
%! s = [1 2 3] + 0;
%! r = vl_time ("lininterp", [0 0; 1 10], zeros (0, 3), s);
%! assert (size (r), [0 0]);
%! assert (s, [1 2 3]);
%! assert (vl_time ("lininterp", [0 0; 1 10], [0.1 0.3 0.5; 0.2 0.4 0.6], state (0)), [1; 2; 3]);

%!test
%! ## The state lives in the caller's array: successive calls resume where the last stopped.
%! s = state (0);
%! t = (0:9)';
%! for x = 0.5:1:8.5
%!   assert (vl_time ("lininterp", [t 2*t], x, s), 2 * x);
%!   assert (s, [floor(x) x x - floor(x)]);
%! endfor

%!test
%! assert_error ("vl_time: 4 inputs required.", @vl_time, "lininterp", [0 0], 1);
%! assert_error ("vl_time: 4 inputs required.", @vl_time, "lininterp", [0 0], 1, state (0), 1);
%! assert_error ("vl_time: 4 inputs required.", @vl_time, "lininterp");
%! assert_error ("vl_time: table must be double", @vl_time, "lininterp", int32 ([0 0]), 1, state (0));
%! assert_error ("vl_time: table must have at least one column", @vl_time, "lininterp", [], 1, state (0));
%! assert_error ("vl_time: x must be double", @vl_time, "lininterp", [0 0], int32 (1), state (0));
%! assert_error ("vl_time: state must hold 3 doubles", @vl_time, "lininterp", [0 0], 1, [0 0] + 0);
%! assert_error ("vl_time: state must hold 3 doubles", @vl_time, "lininterp", [0 0], 1, int32 ([0 0 0]));
