## Stiffness of a structured hexahedral mesh through the generic driver "matrixintegrat": the
## generic linear hexahedron (tests/lib/generic_hexa, 2 x 2 x 2 Gauss rule, isotropic rule table)
## assembled into the mesh's "dofGraph" pattern in one call, and its element matrices alone
## (energy mode, one call); next to the classical "hexa8" stiffness of the same elements through
## vl_mk, one call per element as the solids benchmark makes them, the generic element in
## one-element mode called the same way, and the rate of the "hexa8" stiffness routine called
## directly by the solids benchmark (build/bench/solid3d_bench, when built). Prints elements per
## second and the ratios.
## Run: octave-cli bench/bench_generic_driver.m (plug-ins from build/mex unless vl_mk is on the
## path already). Set nx, ny, nz beforehand for another mesh (default 50 x 50 x 40 = 100,000
## hexahedra) and batch for the number of per-element calls (default 20,000).
here = fileparts (mfilename ("fullpath"));
if (exist ("vl_mk") != 3)
  addpath (fullfile (here, "..", "build", "mex"));
endif
addpath (fullfile (here, "..", "tests", "lib"));
if (! exist ("nx", "var"))
  nx = 50; ny = 50; nz = 40;
endif
if (! exist ("batch", "var"))
  batch = 20000;
endif
nel = nx * ny * nz;
nnode = (nx + 1) * (ny + 1) * (nz + 1);
ndof = 3 * nnode;
batch = min (batch, nel);

## A slightly distorted grid; element nodes in "hexa8" order, 0-based node numbers.
[i, j, k] = ndgrid (0:nx, 0:ny, 0:nz);
X = [i(:) + 0.1 * sin(j(:) + k(:)), j(:) + 0.1 * cos(i(:) - k(:)), k(:) + 0.1 * sin(i(:) + j(:))];
Node = [(1:nnode)' zeros(nnode, 3) X];
[i, j, k] = ndgrid (0:nx-1, 0:ny-1, 0:nz-1);
corner = @(di, dj, dk) (i(:) + di) + (nx + 1) * ((j(:) + dj) + (ny + 1) * (k(:) + dk));
T = [corner(0,0,0) corner(1,0,0) corner(1,1,0) corner(0,1,0) ...
     corner(0,0,1) corner(1,0,1) corner(1,1,1) corner(0,1,1)]';
clear i j k;

P = vl_mk ("meshGraph", nnode, 1, 8, int64 (0), int64 (nel), int64 (8), int64 (T));
D = vl_mk ("dofGraph", P, ndof, int32 (3 * ones (nnode, 1)), int32 (3 * (0:nnode-1)'),
           int32 (0:ndof-1));
clear P;

NodePos = int32 (T + 1);
DofPos = int32 ([3 * T; 3 * T + 1; 3 * T + 2]);   # component by component
point = repmat (int32 ([0; 0; 0; 3; 1; 0; 0]), 1, nel);
integ = int32 ([0; 0; 24; 0; 0; 0; 0; 2]);
constit = hexa_law (210e9, 0.3, 7800);
ec = generic_hexa ();

K = D * 1;
start = tic ();
vl_mk ("matrixintegrat", DofPos, NodePos, Node, point, integ, constit, [], [], [], ec,
       zeros (ndof, 1), K, int32 ([24 0 0]));
t_assembly = toc (start);

energy = struct ("cEGI", int32 (1:nel), "Ener", zeros (nel, 1));
u = sin (1:ndof)';
start = tic ();
vl_mk ("matrixintegrat", DofPos, NodePos, Node, point, integ, constit, [], [], [], ec, u,
       energy, int32 ([24 -1 0]));
t_energy = toc (start);

one = point(:, 1:batch);
start = tic ();
for e = 1:batch
  ke = vl_mk ("matrixintegrat", e, NodePos, Node, one, integ, constit, [], [], [], ec);
endfor
t_single = toc (start);

classical = int32 ([0; 0; 0; 0; 1; 0; 0; 0]);
vl_mk ("hexa8", classical, integ, constit, [X(T(:, 1) + 1, :) (1:8)']);  # sizes point(1) once
start = tic ();
for e = 1:batch
  kc = vl_mk ("hexa8", classical, integ, constit, [X(T(:, e) + 1, :) (1:8)']);
endfor
t_classical = toc (start);

## The solids benchmark's rate of the "hexa8" stiffness routine called directly.
kernel = NaN;
solids = fullfile (here, "..", "build", "bench", "solid3d_bench");
if (exist (solids, "file"))
  [~, text] = system (solids);
  line = regexp (text, "hexa8 +stiffness +\\S+ +(\\d+)", "tokens", "once");
  kernel = str2double (line{1});
endif

## The last element both ways, DOFs mapped component by component.
p = reshape (reshape (1:24, 8, 3)', [], 1);
kc = packed_to_full (kc);
err = norm (ke(p, p) - kc, 1) / norm (kc, 1);

rate = @(n, t) n / t;
printf ("mesh: %d hexahedra, %d nodes, %d DOFs, %d pattern entries\n", nel, nnode, ndof, nnz (D));
printf ("%-52s %12s\n", "", "elements/s");
printf ("%-52s %12.0f\n", "matrixintegrat, assembly into the pattern (1 call)",
        rate (nel, t_assembly));
printf ("%-52s %12.0f\n", "matrixintegrat, energies (1 call, no assembly)", rate (nel, t_energy));
printf ("%-52s %12.0f\n", sprintf ("matrixintegrat, one element per call (%d calls)", batch),
        rate (batch, t_single));
printf ("%-52s %12.0f\n", sprintf ("classical hexa8 via vl_mk, one per call (%d calls)", batch),
        rate (batch, t_classical));
printf ("%-52s %12.0f\n", "classical hexa8 routine called directly (solids bench)", kernel);
printf ("ratio generic assembly / classical hexa8 calls:      %8.2f\n",
        rate (nel, t_assembly) / rate (batch, t_classical));
printf ("ratio generic energies / classical hexa8 routine:    %8.2f\n",
        rate (nel, t_energy) / kernel);
printf ("ratio generic per-call / classical per-call:         %8.2f\n",
        t_classical / t_single);
printf ("largest relative difference, last element:           %8.1e\n", err);
