## Sparse assembly from 10 million index codes with duplicates: sp_ops "mind" against Octave's
## sparse(i,j,v), and the share of the heap sort in mind's kernels (sort, merge and fill, timed by
## the program mind_kernels_bench on the same pairs; the rest of a call, code checks and output
## creation, is one linear pass each).
##
##   octave-cli bench/mind_vs_sparse.m            (after building into build/)
##
## The pairs are those of a structured mesh of 26^3 eight-node bricks with 3 DOFs per node:
## 24 x 24 element matrices, 10.1 million codes, each interior position repeated up to 8 times.
1;

function [i, j, N] = brick_mesh_pairs (n)
  [x, y, z] = ndgrid (0:n-1, 0:n-1, 0:n-1);
  node = @(a, b, c) a + (n + 1) * b + (n + 1)^2 * c;   # 0-based node numbers
  x = x(:)'; y = y(:)'; z = z(:)';
  corners = [node(x, y, z); node(x+1, y, z); node(x+1, y+1, z); node(x, y+1, z); ...
             node(x, y, z+1); node(x+1, y, z+1); node(x+1, y+1, z+1); node(x, y+1, z+1)];
  dofs = zeros (24, columns (corners));
  for c = 1:3
    dofs(c:3:end, :) = 3 * corners + c;                # 1-based DOFs
  endfor
  i = repmat (dofs, 24, 1)(:);
  j = dofs(kron (1:24, ones (1, 24)), :)(:);
  N = 3 * (n + 1)^3;
endfunction

root = fileparts (fileparts (mfilename ("fullpath")));
build = getenv ("VL_BUILD_DIR");
if (isempty (build))
  build = fullfile (root, "build");
endif
addpath (fullfile (build, "mex"));

rand ("seed", 1);
[i, j, N] = brick_mesh_pairs (26);
v = rand (size (i)) - 0.5;
codes = i + (j - 1) * N;
n = numel (codes);
repeats = 5;

t_mind = zeros (1, repeats);
t_sparse = zeros (1, repeats);
for r = 1:repeats
  ki = codes + 0;                                      # mind sorts its inputs in place
  ke = v + 0;
  tic;
  K = sp_ops ("mind", ki, ke, N);
  t_mind(r) = toc;
  clear ki ke
  tic;
  S = sparse (i, j, v, N, N);
  t_sparse(r) = toc;
endfor
printf ("pairs %d, N %d, stored entries %d (max |mind - sparse| %.1e)\n", n, N, nnz (K), ...
        full (max (abs (K - S)(:))));
printf ("mind        %.3f s (median of %d)\n", median (t_mind), repeats);
printf ("sparse      %.3f s (median of %d)\n", median (t_sparse), repeats);
printf ("mind/sparse %.2f\n", median (t_mind) / median (t_sparse));

file = [tempname() ".bin"];
fid = fopen (file, "w");
fwrite (fid, n, "int32");
fwrite (fid, codes, "double");
fwrite (fid, v, "double");
fclose (fid);
[status, out] = system (sprintf ("'%s' '%s' %d %d", fullfile (build, "bench", "mind_kernels_bench"), ...
                                 file, N, repeats));
delete (file);
if (status != 0)
  error ("mind_kernels_bench failed: %s", out);
endif
f = sscanf (out, "pairs %d entries %d sort %f merge %f share %f");
printf ("kernels     heap sort %.3f s, merge and fill %.3f s: the sort is %.1f%% of them\n", ...
        f(3), f(4), 100 * f(5));
