## "setinput": writes into the caller's arrays at a linear offset (with its counter advanced in
## place), appends that grow the target, the strided get, the index form and its operators, and
## the checks that keep every write inside the caller's arrays.

%!function m = messages (texts)
%!  m = cellfun (@(s) ["sp_ops: " s], texts, "UniformOutput", false);
%!endfunction

%!test
%! ## Consecutive calls fill the target piece by piece through the counter.
%! t = zeros (5, 1);
%! p = 1 + 0;
%! sp_ops ("setinput", t, [1 2], p);
%! assert ({t, p}, {[0 1 2 0 0]', 3});
%! sp_ops ("setinput", t, [3 4], p);
%! assert ({t, p}, {[0 1 2 3 4]', 5});

%!test
%! ## A position vector of two columns keeps its counter in entry 2, whatever entry 1 holds.
%! t = zeros (2, 3);
%! p = [2 0];
%! sp_ops ("setinput", t, [7 8 9], p);
%! assert ({t, p}, {[0 7 9; 0 8 0], [2 3]});

%!test
%! ## Every class pair that copies, and cell data into a cell target (nothing copied, the
%! ## counter still advances).
%! t = zeros (1, 4, "int32");
%! p = 2 + 0;
%! sp_ops ("setinput", t, int32 ([5 6]), p);
%! assert ({t, p}, {int32([0 0 5 6]), 4});
%! s = repmat ("a", 1, 5);
%! sp_ops ("setinput", s, "XY", 1 + 0);
%! assert (s, "aXYaa");
%! c = {1, 2, 3};
%! p = 0 + 0;
%! sp_ops ("setinput", c, {4}, p);
%! assert ({c, p}, {{1, 2, 3}, 1});

%!test
%! ## A refused write leaves the target and the counter as they were.
%! t = zeros (3, 1);
%! p = 1 + 0;
%! for c = {{[1 2 3], "Setinput overflow"}, {int32([1 2]), "Type Mismatch"}, ...
%!          {[1i 2], "data must be complex"}}
%!   try
%!     sp_ops ("setinput", t, c{1}{1}, p);
%!     error ("no error");
%!   catch err
%!     assert (err.message, ["sp_ops: " c{1}{2}]);
%!   end_try_catch
%! endfor
%! p = 0 + 0;
%! try
%!   sp_ops ("setinput", t, [1i 2], p);
%! catch err
%!   assert (err.message, "sp_ops: data must be complex");
%! end_try_catch
%! assert ({t, p}, {zeros(3, 1), 0});

%!error <^sp_ops: Type Mismatch$> sp_ops ("setinput", zeros (1, 3, "int32"), [1 2], 0)
%!error <^sp_ops: Bad number of input arguments$> sp_ops ("setinput", zeros (3, 1), 1)

%!test
%! out = evalc ("try, sp_ops ('setinput', zeros (3, 1), single ([1 2]), 0); catch err, end");
%! assert (out, "a=double b=single");
%! assert (err.message, "sp_ops: Not a supported type of input");

%!test
%! ## Append by rows: the target grows by n + 1000 rows and is returned; the counter follows.
%! t = zeros (2, 1);
%! p = [-1 0];
%! o = sp_ops ("setinput", t, [1 2 3], p);
%! assert ({size(o), o(1:3)', any(o(4:end)), p}, {[1005 1], [1 2 3], false, [-1 3]});
%! ## Without growth the caller's own array is written and returned.
%! t = zeros (4, 1);
%! p = [-1 1];
%! o = sp_ops ("setinput", t, [1 2], p);
%! assert ({o, t, p}, {[0 1 2 0]', [0 1 2 0]', [-1 3]});

%!test
%! ## Growth by rows keeps the values in storage order, by as many steps as needed; growth by
%! ## columns keeps every value at its row and column.
%! t = reshape (1:6, 2, 3) + 0;
%! p = [-1 6000];
%! o = sp_ops ("setinput", t, 11:15, p);
%! assert (size (o), [2 + 2 * 1005, 3]);
%! e = zeros (size (o));
%! e(1:6) = 1:6;
%! e(6001:6005) = 11:15;
%! assert ({o, p}, {e, [-1 6005]});
%! t = reshape (1:6, 2, 3) + 0;
%! p = [-2 6];
%! o = sp_ops ("setinput", t, [7 8], p);
%! assert ({size(o), o(:, 1:4), any(o(:, 5:end)(:)), p}, ...
%!         {[2 1005], [1 3 5 7; 2 4 6 8], false, [-2 8]});

%!test
%! ## A position column makes the append and get forms return without effect.
%! t = zeros (2, 1);
%! p = [-1; 0];
%! try
%!   o = sp_ops ("setinput", t, [1 2 3], p);
%! catch err
%!   assert (isempty (strfind (err.message, "sp_ops:")));
%! end_try_catch
%! d = zeros (1, 2);
%! sp_ops ("setinput", [10 20 30] + 0, d, [-3; 1; 2]);
%! assert ({t, p, d}, {zeros(2, 1), [-1; 0], zeros(1, 2)});

%!error <^sp_ops: Realloc requires output$> sp_ops ("setinput", zeros (2, 1), [1 2 3], [-1 0])
%!error <^sp_ops: Realloc requires output$> sp_ops ("setinput", zeros (2, 1), [1 2 3], [-2; 0])

%!test
%! ## A zero dimension cannot grow (the growth would never end).
%! for c = {{zeros(3, 0), -1, "no columns"}, {zeros(0, 3), -2, "no rows"}, ...
%!          {zeros(0, 0), -1, "no columns"}}
%!   try
%!     o = sp_ops ("setinput", c{1}{1}, [1 2], [c{1}{2} 0]);
%!     error ("no error");
%!   catch err
%!     assert (err.message, ["sp_ops: Cannot grow a target with " c{1}{3}]);
%!   end_try_catch
%! endfor
%! ## The other dimension can.
%! o = sp_ops ("setinput", zeros (0, 2), [1 2], [-1 0]);
%! assert (size (o), [1002 2]);

%!test
%! ## Get form: strided reads into the caller's data, nothing advanced.
%! t = [10 20 30 40 50];
%! for c = {{[-3 1 2], [20 40]}, {[-3 4 -2], [50 30]}, {[-3 0 1], [10 20]}}
%!   d = zeros (1, 2);
%!   p = c{1}{1} + 0;
%!   sp_ops ("setinput", t, d, p);
%!   assert ({d, p}, {c{1}{2}, c{1}{1}});
%! endfor

%!error <^sp_ops: GetInput overflow$> sp_ops ("setinput", [10 20 30 40 50], zeros (1, 2), [-3 4 2])
%!error <^sp_ops: GetInput overflow$> sp_ops ("setinput", [10 20 30 40 50], zeros (1, 2), [-3 -1 1])
%!error <^sp_ops: GetInput overflow$> sp_ops ("setinput", [10 20 30 40 50], zeros (1, 2), [-3 0 -1])

%!test
%! ## Calls that would read or write outside the caller's arrays without their checks.
%! calls = {
%!   "sp_ops ('setinput', zeros (10, 1), [1 2], -5)"
%!   "sp_ops ('setinput', zeros (10, 1), [1 2], -1e300)"
%!   "sp_ops ('setinput', zeros (10, 1), [1 2], NaN)"
%!   "o = sp_ops ('setinput', zeros (10, 1), [1 2], [-1 -3])"
%!   "o = sp_ops ('setinput', zeros (10, 1), [1 2], [-2 Inf])"
%!   "o = sp_ops ('setinput', zeros (2, 1, 'int32'), int32 ([1 2 3]), [-1 0])"
%!   "o = sp_ops ('setinput', 'ab', 'cde', [-1 0])"
%!   "sp_ops ('setinput', sparse ([1 0 0 0]), [1 2], 2)"
%!   "sp_ops ('setinput', sparse ([1 0 0 0]), zeros (1, 2), [-3 0 1])"
%!   "o = sp_ops ('setinput', sparse ([1 0 0 0]), [1 2], [-1 0])"
%!   "sp_ops ('setinput', zeros (4, 1), sparse ([1 0 0 0]), 0)"
%!   "sp_ops ('setinput', zeros (4, 1), [1 2], [])"
%!   "sp_ops ('setinput', zeros (4, 1), [1 2], int32 (0))"
%!   "sp_ops ('setinput', [1 2 3], zeros (1, 2), [-3 1])"
%!   "sp_ops ('setinput', [1 2 3], zeros (1, 2, 'int32'), [-3 0 1])"
%!   "sp_ops ('setinput', [1 2 3], zeros (1, 2), [-3 0 NaN])"
%!   "sp_ops ('setinput', [1 2 3], zeros (1, 2), [-3 0 2^40])"
%! };
%! expect = {
%!   "Setinput overflow"
%!   "Setinput overflow"
%!   "Setinput overflow"
%!   "Setinput overflow"
%!   "Setinput overflow"
%!   "Only a full real double target can grow"
%!   "Only a full real double target can grow"
%!   "Setinput overflow"
%!   "GetInput overflow"
%!   "Only a full real double target can grow"
%!   "Setinput not implemented for sparse"
%!   "position must be double"
%!   "position must be double"
%!   "GetInput requires an offset and a stride"
%!   "GetInput requires full double arrays"
%!   "GetInput overflow"
%!   "GetInput overflow"
%! };
%! assert (errors_in_child ("", calls), messages (expect'));

%!test
%! ## A sparse target is written and read at its stored values, in storage order.
%! A = sparse ([1 3 2], [1 1 3], [1 2 3], 3, 3);
%! p = 1 + 0;
%! sp_ops ("setinput", A, [20 30], p);
%! assert ({A, p}, {sparse([1 3 2], [1 1 3], [1 20 30], 3, 3), 3});
%! d = zeros (1, 2);
%! sp_ops ("setinput", A, d, [-3 0 2]);
%! assert (d, [1 30]);
%! o = sp_ops ("setinput", A, 5, [-1 2] + 0);
%! assert ({o, A}, {sparse([1 3 2], [1 1 3], [1 20 5], 3, 3), o});

%!test
%! ## Index form: assignment and the element-wise operators agree with Octave's indexing.
%! t0 = magic (5) + 0.5;
%! d = [2 -3 4; 0.25 5 -1];
%! I = int32 ([4 1]);
%! J = int32 ([5 2 3]);
%! ops = {"", "=", "foo", "+", "-", ".*", "./"};
%! expect = {d, d, d, t0(I, J) + d, t0(I, J) - d, t0(I, J) .* d, t0(I, J) ./ d};
%! for k = 1:numel (ops)
%!   t = t0 + 0;
%!   if (isempty (ops{k}))
%!     sp_ops ("setinput", t, d, I, J);
%!   else
%!     sp_ops ("setinput", t, d, I, J, ops{k}, "not read");
%!   endif
%!   e = t0;
%!   e(I, J) = expect{k};
%!   assert (isequal (t, e), "operator '%s'", ops{k});
%! endfor

%!test
%! t = zeros (3);
%! sp_ops ("setinput", t, [1 2; 3 4], int32 ([1; 3]), int32 ([2 3]));
%! assert (t, [0 1 2; 0 0 0; 0 3 4]);
%! sp_ops ("setinput", t, [1 2; 3 4], int32 ([1; 3]), int32 ([2 3]), "+");
%! assert (t, [0 2 4; 0 0 0; 0 6 8]);

%!test
%! ## "*" and "/" scale by the first data element at the columns of I and J: a column vector
%! ## contributes its first entry only.
%! t = ones (3, 2) + 0;
%! sp_ops ("setinput", t, [2 9], int32 ([1 2]), int32 (1), "*");
%! assert (t, [2 1; 2 1; 1 1]);
%! sp_ops ("setinput", t, 2, int32 ([1; 2]), int32 ([1 2]), "/");
%! assert (t, [1 0.5; 2 1; 1 1]);

%!test
%! ## Failing index-form calls write nothing.
%! t = zeros (3);
%! calls = {{[1 2], int32([1 4]), int32(1)}, {[1 2], int32([0 1]), int32(1)}, ...
%!          {1, int32(1), int32(4)}, {[1 2; 3 4], int32(1), int32([1 2])}, ...
%!          {[1 2 3], int32(1), int32([1 2])}};
%! for c = calls
%!   try
%!     sp_ops ("setinput", t, c{1}{1}', c{1}{2}, c{1}{3});
%!     error ("no error");
%!   catch err
%!     assert (err.message, "sp_ops: Wrong indices");
%!   end_try_catch
%! endfor
%! assert (t, zeros (3));

%!error <^sp_ops: data must be complex$> sp_ops ("setinput", zeros (2), 1i, int32 (1), int32 (1))
%!error <^sp_ops: Setinput not implemented for sparse$> sp_ops ("setinput", sparse (2, 2), 1, int32 (1), int32 (1))
%!error <^sp_ops: Setinput not implemented for sparse$> sp_ops ("setinput", zeros (2), sparse (1), int32 (1), int32 (1))
%!error <^sp_ops: Wrong indices$> sp_ops ("setinput", sparse (2, 2), 1, int32 (3), int32 (1))
%!error <^sp_ops: Not a supported setinput case$> sp_ops ("setinput", zeros (2, "int32"), int32 (1), int32 (1), int32 (1))

%!test
%! ## Index-form calls that would read outside the caller's arrays without their checks.
%! calls = {
%!   "sp_ops ('setinput', zeros (3), [1 2; 3 4], int32 ([1 2]), [1 2])"
%!   "sp_ops ('setinput', zeros (3), [1 2; 3 4], int32 (1), int32 ([1 2]))"
%!   "sp_ops ('setinput', zeros (3), 2, int32 (zeros (0, 2)), int32 (1), '*')"
%!   "sp_ops ('setinput', zeros (3), [], int32 (1), int32 (1), '*')"
%!   "sp_ops ('setinput', zeros (3), 1, int32 (1), int32 (1), 5)"
%!   "sp_ops ('setinput', {1, 2}, 'x', 3, 0)"
%!   "sp_ops ('setinput', {1, 2}, 'x', 0, 0)"
%!   "sp_ops ('setinput', {1, 2}, 'x', NaN, 0)"
%!   "sp_ops ('setinput', {1, 2}, 'x', [], 0)"
%!   "c = {1, zeros(3)}; sp_ops ('setinput', c, {'x', 1}, 2, 0); sp_ops ('setinput', c, 2, 2.7, 0)"
%! };
%! expect = messages ({"Indices must be int32", "Wrong indices", "Wrong indices", ...
%!                   "data must not be empty", "Operator must be text", ...
%!                   "Cell index out of range", "Cell index out of range", ...
%!                   "Cell index out of range", "Cell index out of range"});
%! assert (errors_in_child ("", calls), [expect, {""}]);

%!test
%! ## Cell replacement runs; Octave hands a plug-in a copy of a cell input, so the caller's cell
%! ## does not show the new content.
%! c = {1, 2};
%! sp_ops ("setinput", c, "x", 2, "not read");
%! assert (c, {1, 2});
