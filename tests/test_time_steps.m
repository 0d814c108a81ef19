## vl_time "storelaststep" and "newmarkinterp": the last step kept in an n x 3 matrix, and the
## outputs at saved times between two steps by the Newmark formulas, written in place.

%!function out = outputs (times, ind, nrow)
%!  ## A fresh output structure for the saved times and the output rows ind of uva; def has
%!  ## nrow rows (at least numel (ind)).
%!  nd = numel (times);
%!  out = struct ("cur", [0 0] + 0, "data", times(:), "OutInd", int32 (ind(:)),
%!                "def", zeros (nrow, nd), "v", zeros (numel (ind), nd),
%!                "a", zeros (numel (ind), nd));
%!endfunction

%!test
%! ## The three columns are filled in place, from the matrix itself or a structure's "uva".
%! u = [1 2 3 4]; v = [5 6 7 8]'; a = [9 10 11 12 13];
%! m = zeros (4, 3);
%! vl_time ("storelaststep", m, u, v, a);
%! assert (m, [u' v a(1:4)']);
%! s = struct ("uva", zeros (4, 3), "other", 1);
%! vl_time ("storelaststep", s, u, v, a);
%! assert (s.uva, [u' v a(1:4)']);

%!test
%! m = zeros (4, 3);
%! assert_error ("vl_time: 5 inputs required.", @vl_time, "storelaststep", m, 1:4, 1:4);
%! assert_error ("vl_time: u, v and a need a value per row of uva", @vl_time, "storelaststep", m, 1:4, 1:4, 1:3);
%! assert_error ("vl_time: u, v and a must be double", @vl_time, "storelaststep", m, 1:4, int32 (1:4), 1:4);
%! assert_error ("vl_time: uva must have 3 columns", @vl_time, "storelaststep", zeros (4, 2), 1:4, 1:4, 1:4);
%! assert_error ("vl_time: uva must be double", @vl_time, "storelaststep", int32 (m), 1:4, 1:4, 1:4);
%! assert_error ("vl_time: uva field required", @vl_time, "storelaststep", struct ("x", m), 1:4, 1:4, 1:4);
%! assert (m, zeros (4, 3));

%!test
%! ## The saved times in [t0, t1] are processed; cur ends on the last one, the message is
%! ## printed once per saved time; called again with the same times it starts from the first.
%! out = outputs ([0 0.1 0.2], 1, 1);
%! uva = [1 2 4];
%! txt = evalc ("vl_time ('newmarkinterp', out, 0.25, 0.5, uva, 8, 0.05, 0.2)");
%! assert (out.cur, [3 0.2]);
%! assert (txt, repmat ("Other FNL DOF not supported in Velmora (see KRV)\n", 1, 2));
%! dt = [0.05 0.15];
%! assert (out.def(2:3), 1 + 2 * dt + 0.25 * 4 * dt.^2 + 0.25 * 8 * dt.^2, 1e-15);
%! assert (out.v(2:3), 2 + 0.5 * 4 * dt + 0.5 * 8 * dt, 1e-15);
%! assert ([out.def(1) out.v(1) out.a], [0 0 0 8 8]);
%! txt = evalc ("vl_time ('newmarkinterp', out, 0.25, 0.5, uva, 8, 0.05, 0.2)");
%! assert (numel (strfind (txt, "see KRV")), 2);
%! assert (out.cur, [3 0.2]);

%!test
%! ## beta 1/4, gamma 1/2, dt 0.1, u 1, v 2, a 4, anew 8.
%! out = outputs ([0 0.1], 1, 1);
%! evalc ("vl_time ('newmarkinterp', out, 0.25, 0.5, [1 2 4], 8, 0, 0.1)");
%! assert ([out.def(2) out.v(2) out.a(2)], [1.23 2.6 8], 1e-15);

%!test
%! ## Random beta, gamma, states and output rows (in any order, def with a larger stride):
%! ## the Newmark formulas evaluated here, to the last bit.
%! rand ("state", 4);
%! n = 7; ind = [5 2 7 2];
%! uva = randn (n, 3); anew = randn (n, 1);
%! beta = rand () / 2; gamma = 0.5 + rand () / 2;
%! times = [0.3 0.35 0.4 0.52 0.6];
%! t0 = 0.33; t1 = 0.55;
%! out = outputs (times, ind, 6);
%! evalc ("vl_time ('newmarkinterp', out, beta, gamma, uva, anew, t0, t1)");
%! [u, v, a] = deal (uva(ind,1), uva(ind,2), uva(ind,3));
%! d = zeros (6, 5); w = zeros (4, 5); acc = zeros (4, 5);
%! for i = 2:4
%!   dt = times(i) - t0;
%!   d(1:4,i) = ((0.5 - beta) * (dt * dt) * a + (u + dt * v)) + beta * (dt * dt) * anew(ind);
%!   w(:,i) = ((1 - gamma) * dt * a + v) + gamma * dt * anew(ind);
%!   acc(:,i) = anew(ind);
%! endfor
%! assert ({out.def, out.v, out.a, out.cur}, {d, w, acc, [4 0.52]});

%!test
%! ## cur(1) is where the next call resumes; a start that names no saved time, or a saved time
%! ## after t1, starts again from the first.
%! times = [0 0.1 0.2 0.3];
%! for c = {2, [0 0 0.3 0]; 3.5, [0 0.3 0.3 0]; 4, [0 0.3 0.3 0]; -2, [0 0.3 0.3 0];
%!          NaN, [0 0.3 0.3 0]; 1.7, [0 0.3 0.3 0]}'
%!   out = outputs (times, 1, 1);
%!   out.cur(1) = c{1};
%!   evalc ("vl_time ('newmarkinterp', out, 0, 0, [0 0 0], 0.3, 0.05, 0.25)");
%!   assert (out.a, c{2});
%! endfor
%! out = outputs (times, 1, 1);
%! out.cur(1) = 3;
%! evalc ("vl_time ('newmarkinterp', out, 0, 0, [0 0 0], 0.3, 0, 0.15)");
%! assert ([out.a out.cur], [0.3 0.3 0 0 2 0.1]);

%!test
%! ## "def", "v" and "a" are optional, each written alone.
%! full = outputs ([0 1], [1 2], 2);
%! evalc ("vl_time ('newmarkinterp', full, 0.3, 0.6, [1 2 3; 4 5 6], [7 8], 0, 1)");
%! for f = {"def", "v", "a"}
%!   out = outputs ([0 1], [1 2], 2);
%!   out = rmfield (out, setdiff ({"def", "v", "a"}, f{1}));
%!   evalc ("vl_time ('newmarkinterp', out, 0.3, 0.6, [1 2 3; 4 5 6], [7 8], 0, 1)");
%!   assert (out.(f{1}), full.(f{1}));
%! endfor

%!test
%! ## Failures come before any write, in the order of the fields.
%! out = outputs ([0 0.1], [1 2], 2);
%! args = {0.25, 0.5, zeros(3, 3), zeros(3, 1), 0, 1};
%! f = @(o, varargin) vl_time ("newmarkinterp", o, varargin{:});
%! assert_error ("vl_time: 8 inputs required.", f, out, args{1:5});
%! assert_error ("vl_time: def.cur field required", f, rmfield (out, {"cur", "data"}), args{:});
%! assert_error ("vl_time: def.cur field required", f, 3, args{:});
%! assert_error ("vl_time: def.data field required", f, rmfield (out, {"data", "OutInd"}), args{:});
%! assert_error ("vl_time: out.OutInd must be defined", f, rmfield (out, "OutInd"), args{:});
%! bad = out; bad.OutInd = [1 2];
%! assert_error ("vl_time: out.OutInd must be int32", f, bad, args{:});
%! ## Sizes the formulas rely on.
%! cases = {"OutInd", int32([1 4]), "out.OutInd out of range";
%!          "OutInd", int32([0 1]), "out.OutInd out of range";
%!          "def", zeros(1, 2), "out.def too small";
%!          "def", zeros(2, 1), "out.def too small";
%!          "v", zeros(2, 1), "out.v too small";
%!          "a", zeros(1, 3), "out.a too small";
%!          "a", int32(zeros(2, 2)), "out.a must be double";
%!          "cur", 0, "def.cur must hold 2 doubles"};
%! for c = cases'
%!   bad = out;
%!   bad.(c{1}) = c{2};
%!   assert_error (["vl_time: " c{3}], f, bad, args{:});
%! endfor
%! assert_error ("vl_time: out.OutInd out of range", f, out, args{1:3}, zeros (1, 1), args{5:6});
%! assert_error ("vl_time: uva must have 3 columns", f, out, args{1:2}, zeros (3, 2), args{4:6});
%! assert_error ("vl_time: anew must be double", f, out, args{1:3}, int32 ([0 0 0]), args{5:6});
%! assert ({out.cur, out.def, out.v, out.a}, {[0 0], zeros(2), zeros(2), zeros(2)});
