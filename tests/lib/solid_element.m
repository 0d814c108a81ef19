## The caller's view of a 3D solid element: node count n, face count F, face stride m of the
## load layout, reference nodes (one row per node, on the unit simplex, cube or prism) and
## volume, the edges that the mid-side nodes halve, and the nodes of each face in the order of
## the load blocks (a cell of row vectors; prism triangles have fewer nodes than the stride).
function e = solid_element (name)
  tet = [0 0 0; 1 0 0; 0 1 0; 0 0 1];
  cube = [0 0 0; 1 0 0; 1 1 0; 0 1 0; 0 0 1; 1 0 1; 1 1 1; 0 1 1];
  wedge = [0 0 0; 1 0 0; 0 1 0; 0 0 1; 1 0 1; 0 1 1];
  switch (name)
    case "tetra4"
      corners = tet; volume = 1/6; edges = zeros (0, 2);
      faces = {[1 3 2], [1 4 3], [1 2 4], [2 3 4]};
    case "tetra10"
      corners = tet; volume = 1/6; edges = [1 2; 2 3; 3 1; 1 4; 2 4; 3 4];
      faces = {[1 3 2 7 6 5], [1 4 3 8 10 7], [1 2 4 5 9 8], [2 3 4 6 10 9]};
    case "hexa8"
      corners = cube; volume = 1; edges = zeros (0, 2);
      faces = {[1 4 3 2], [1 5 8 4], [1 2 6 5], [5 6 7 8], [2 3 7 6], [3 4 8 7]};
    case "hexa20"
      corners = cube; volume = 1;
      edges = [1 2; 2 3; 3 4; 4 1; 1 5; 2 6; 3 7; 4 8; 5 6; 6 7; 7 8; 8 5];
      faces = {[1 4 3 2 12 11 10 9], [1 5 8 4 13 20 16 12], [1 2 6 5 9 14 17 13], ...
               [5 6 7 8 17 18 19 20], [2 3 7 6 10 15 18 14], [3 4 8 7 11 16 19 15]};
    case "penta6"
      corners = wedge; volume = 1/2; edges = zeros (0, 2);
      faces = {[1 3 2], [1 4 6 3], [1 2 5 4], [4 5 6], [2 3 6 5]};
    case "penta15"
      corners = wedge; volume = 1/2; edges = [1 2; 2 3; 3 1; 1 4; 2 5; 3 6; 4 5; 5 6; 6 4];
      faces = {[1 3 2 9 8 7], [1 4 6 3 10 15 12 9], [1 2 5 4 7 11 13 10], [4 5 6 13 14 15], ...
               [2 3 6 5 8 12 14 11]};
    otherwise
      error ("solid_element: unknown element %s", name);
  endswitch
  e.name = name;
  e.corners = rows (corners);
  e.nodes = [corners; (corners(edges(:,1),:) + corners(edges(:,2),:)) / 2];
  e.edges = edges;
  e.n = rows (e.nodes);
  e.faces = faces;
  e.F = numel (faces);
  e.m = max (cellfun (@numel, faces));
  e.volume = volume;
endfunction
