## -*- texinfo -*-
## samples = nopo_samples ()
##
## A set of small NOPO meshes (see nopo_mesh) with the problem kind that reads each of them:
## every shape that a problem kind recognises, nodes that are the points and nodes generated
## from them, every kind of reference list, both optional tables and the three coordinate
## systems.  Used by the tests and as the fuzzing corpus (tools/make_nopo_corpus.m).
function samples = nopo_samples ()
  samples = struct ("name", {}, "problem", {}, "mesh", {});

  ## Two quadrangles of a 2 x 1 grid: vertex references, then edge and vertex references.
  grid = [0 1 2 0 1 2; 0 0 0 1 1 1];
  samples(end+1) = sample ("quad2d", "2D", nopo_mesh (grid, ...
    {struct("ncge", 4, "nono", [1 2 5 4], "ining", 3, "ref", [11 12 13 14]), ...
     struct("ncge", 4, "nono", [2 3 6 5], "ndsde", 2, "ining", 2, ...
            "ref", [21 22 23 24 31 32 33 34])}));

  ## The triangle with face, edge and vertex references.
  samples(end+1) = sample ("tri_ining1", "2D", nopo_mesh ([0 1 0; 0 0 1], ...
    {struct("ncge", 3, "nono", [1 2 3], "ining", 1, "ref", [10 1 2 3 7 8 9])}));

  ## A quadrangle then a triangle: Elt groups them by type, t3p first.
  samples(end+1) = sample ("mixed2d", "2D", nopo_mesh ([0 1 1 0 2; 0 0 1 1 0], ...
    {struct("ncge", 4, "nono", [1 2 3 4]), struct("ncge", 3, "nono", [2 5 3], "ndsde", 3)}));

  ## A 20-node hexahedron whose nodes are points: mid-edge nodes take the edge references.
  cube = [0 1 1 0 0 1 1 0; 0 0 1 1 0 0 1 1; 0 0 0 0 1 1 1 1];
  pairs = [1 2; 2 3; 3 4; 4 1; 1 5; 2 6; 3 7; 4 8; 5 6; 6 7; 7 8; 8 5];
  mid = (cube(:, pairs(:, 1)) + cube(:, pairs(:, 2))) / 2;
  samples(end+1) = sample ("hexa20", "3D", nopo_mesh ([cube, mid], ...
    {struct("ncge", 7, "nono", 1:20, "ining", 2, "ref", [101:112, 201:208])}, "n1", 1));

  ## Tetrahedron, pentahedron and hexahedron, with both optional tables.
  tetra = [0 1 0 0; 0 0 1 0; 0 0 0 1];
  penta = [0 1 0 0 1 0; 0 0 1 0 0 1; 0 0 0 1 1 1] + [2; 0; 0];
  tables = struct ("name", {"IT", "RT", "TXT", "DT", "UNK"}, "address", {1, 4, 5, 7, 11}, ...
                   "type", {1, 2, 4, 5, 3}, "values", {[1 -2 3], 0.5, "abcdefgh", [1.25 -2.5], []}, ...
                   "comment", {"ints", "reals", "characters", "doubles", "unknown type"});
  samples(end+1) = sample ("solids3d", "3D", nopo_mesh ([tetra, penta, cube + [4; 0; 0]], ...
    {struct("ncge", 7, "nono", 11:18), ...
     struct("ncge", 5, "nono", 1:4, "ining", 1, "ref", [1:4, 11:16, 21:24]), ...
     struct("ncge", 6, "nono", 5:10, "ining", 3, "ref", 31:36)}, ...
    "tables", tables, "nop3", [7 8 9]));

  ## The q9a quadrangle of a file whose nodes are not the points: four mid-edge nodes and a
  ## centre node generated, numbered out of order.
  samples(end+1) = sample ("q9a", "FOURIER", nopo_mesh ([0 4 3 0; 0 0 2 3], ...
    {struct("ncge", 4, "nono", [9 7 5 3 8 6 4 2 1], "nopo", 1:4, "ining", 1, ...
            "ref", [50, 41:44, 31:34])}, "ncopnp", 0, "n1", 1, "iseq", 1));

  ## A five-node quadrangle (centre node only) and a six-node axisymmetric triangle.
  samples(end+1) = sample ("q5p", "INCOMPRESSIBLE", nopo_mesh ([0 2 2 0; 0 0 1 1], ...
    {struct("ncge", 4, "nono", [1 2 3 4 5], "nopo", 1:4, "ining", 3, "ref", [1 2 3 4])}, ...
    "ncopnp", 0, "iseq", 1));
  samples(end+1) = sample ("t6a", "AXI", nopo_mesh ([1 3 1; 0 0 2], ...
    {struct("ncge", 3, "nono", [1 3 5 2 4 6], "nopo", [1 2 3], "ining", 2, ...
            "ref", [7 8 9 1 2 3])}, "ncopnp", 0, "n1", 1));

  ## Polar and spherical points.
  samples(end+1) = sample ("polar", "PLAQUE", nopo_mesh ([0 1 2; 0 0 pi/2], ...
    {struct("ncge", 3, "nono", [1 2 3])}, "ntacoo", 2));
  samples(end+1) = sample ("spherical", "3D", nopo_mesh ([0 1 1 1; 0 pi/2 pi/2 0; 0 0 pi/2 0], ...
    {struct("ncge", 5, "nono", [1 2 3 4])}, "ntacoo", 3));

  ## A shell quadrangle with element references of no kind (nmae 1) and none at all (nmae 0).
  samples(end+1) = sample ("mitc4", "COQUE", nopo_mesh (grid, ...
    {struct("ncge", 4, "nono", [1 2 5 4], "ining", 4), struct("ncge", 4, "nono", [2 3 6 5])}));
endfunction

function s = sample (name, problem, mesh)
  s = struct ("name", name, "problem", problem, "mesh", mesh);
endfunction
