## Assembly of a structured hexahedral mesh (3 DOFs per node, 24 per element) into its
## "dofGraph" pattern with "asmsparse", element by element as a script does, against the host's
## sparse(i,j,v) from triplets of the same values. Prints both times and their ratio, and the
## time of "meshGraph" + "dofGraph" for the mesh.
## Run: octave-cli bench/bench_sparse_assembly.m (plug-ins from build/mex unless vl_mk is on the
## path already). Set nx, ny, nz beforehand for another mesh (default 50 x 50 x 40 = 100,000
## hexahedra).
if (exist ("vl_mk") != 3)
  addpath (fullfile (fileparts (mfilename ("fullpath")), "..", "build", "mex"));
endif
if (! exist ("nx", "var"))
  nx = 50; ny = 50; nz = 40;
endif
nel = nx * ny * nz;
nnode = (nx + 1) * (ny + 1) * (nz + 1);
ndof = 3 * nnode;

## Element-node table: the 8 corners of each cell, 0-based node numbers.
[i, j, k] = ndgrid (0:nx-1, 0:ny-1, 0:nz-1);
corner = @(di, dj, dk) (i(:) + di) + (nx + 1) * ((j(:) + dj) + (ny + 1) * (k(:) + dk));
T = int64 ([corner(0,0,0) corner(1,0,0) corner(1,1,0) corner(0,1,0) ...
            corner(0,0,1) corner(1,0,1) corner(1,1,1) corner(0,1,1)]');
clear i j k;

per_node = int32 (3 * ones (nnode, 1));
first_dof = int32 (3 * (0:nnode-1)');
dof_num = int32 (0:ndof-1);
tic;
P = vl_mk ("meshGraph", nnode, 1, 8, int64 (0), int64 (nel), int64 (8), T);
D = vl_mk ("dofGraph", P, ndof, per_node, first_dof, dof_num);
t_graph = toc;

## Element DOFs node by node; random symmetric element matrices, used in turn.
dofs = int32 (reshape (3 * repmat (double (T(:))', 3, 1) + [0; 1; 2], 24, nel));
rand ("seed", 1);
nblock = 16;
Ke = cell (nblock, 1);
for b = 1:nblock
  A = rand (24);
  Ke{b} = A + A';
endfor
block = mod (0:nel-1, nblock) + 1;

K = D * 1;
desc = [repmat(int32 ([24; 0; 0]), 1, nel); dofs];
tic;
for e = 1:nel
  vl_mk ("asmsparse", K, desc(:,e), Ke{block(e)});
endfor
t_asm = toc;

rows = double (repmat (dofs, 24, 1)) + 1;
cols = double (kron (dofs, ones (24, 1, "int32"))) + 1;
V = cell2mat (cellfun (@(x) x(:), Ke', "UniformOutput", false));
vals = V(:, block);
tic;
S = sparse (rows(:), cols(:), vals(:), ndof, ndof);
t_sparse = toc;

err = max ([0; abs(nonzeros (K - D - S))]) / max (abs (nonzeros (S)));
printf ("mesh: %d hexahedra, %d nodes, %d DOFs, %d pattern entries\n", nel, nnode, ndof, nnz (D));
printf ("meshGraph + dofGraph:          %8.3f s\n", t_graph);
printf ("asmsparse into the pattern:    %8.3f s (%d calls)\n", t_asm, nel);
printf ("sparse(i,j,v) from triplets:   %8.3f s (%d triplets)\n", t_sparse, numel (rows));
printf ("ratio sparse / asmsparse:      %8.2f\n", t_sparse / t_asm);
printf ("largest relative difference:   %8.1e\n", err);
