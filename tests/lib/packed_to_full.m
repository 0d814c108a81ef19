## The symmetric matrix whose upper triangle, column by column, is the packed vector v.
function A = packed_to_full (v)
  n = round ((sqrt (8 * numel (v) + 1) - 1) / 2);
  A = zeros (n);
  A(triu (true (n))) = v;
  A = A + triu (A, 1)';
endfunction
