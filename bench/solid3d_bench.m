## Elements per second of the 3D solid routines through vl_mk from Octave: stiffness (MatDes 1),
## mass (2) and load vector (100, volume forces and every face with tractions and pressure) on
## a batch of distinct distorted elements, one call per element as the toolbox makes them.
## Needs the plug-ins and tests/lib on the path (bench/solid3d.sh sets both).
batch = 2000;
names = {"tetra4", "hexa8", "penta6", "tetra10", "hexa20", "penta15"};
printf ("3D solids through vl_mk, %d elements per batch\n", batch);
printf ("%-8s %-9s %12s %12s\n", "element", "routine", "us/element", "elements/s");
for k = 1:numel (names)
  name = names{k};
  e = solid_element (name);
  base = solid_geometry (name, "perturbed");
  nodes = cell (batch, 1);
  for b = 1:batch
    nodes{b} = [base + 0.01 * sin(b * (1:e.n)' + [1 2 3]), (1:e.n)'];
  endfor
  constit = [7800; 1; 210e9; 0.3];
  in5 = ones (4 * e.m * e.F, 1);
  in6 = ones (3 * e.n, 1);
  flags = ones (2 * e.F, 1);
  for job = {{"stiffness", 1}, {"mass", 2}, {"load", 100}}
    [what, matdes] = job{1}{:};
    point = int32 ([0; 0; 0; 0; matdes; 0; 0; 0; flags]);
    integ = int32 ([0; 0; 3 * e.n; 0; 0; 0; 0; 2]);
    vl_mk (name, point, integ, constit, nodes{1}, in5, in6);  # sizes point(1) once
    start = tic ();
    for b = 1:batch
      out = vl_mk (name, point, integ, constit, nodes{b}, in5, in6);
    endfor
    t = toc (start) / batch;
    printf ("%-8s %-9s %12.2f %12.0f\n", name, what, 1e6 * t, 1 / t);
  endfor
endfor
