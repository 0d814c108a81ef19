## mesh_import: call form and argument checks, element recognition, references, generated
## nodes and the layout of Node, Elt, EdgeRef and FaceRef; node, point and reference numbers
## that do not fit the file.

%!function m = sample (name)
%!  s = nopo_samples ();
%!  m = s(strcmp ({s.name}, name)).mesh;
%!endfunction

%!function out = read_all (mesh, problem, varargin)
%!  out = cell (1, 4);
%!  [out{:}] = import_nopo (mesh, "le", problem, varargin{:});
%!endfunction

%!function expect_error (text, f, varargin)
%!  expect_error_end (["mesh_import: " text], f, varargin{:});
%!endfunction

%!function name = type_name (elt)
%!  ## The type name of the header row of Elt's first group.
%!  name = char (elt(1, 2:find (elt(1, :) != 0, 1, "last")));
%!endfunction

%!function five_outputs (varargin)
%!  [a, b, c, d, e] = mesh_import (varargin{:});
%!endfunction

%!test
%! ## One input of any class gives the revision text and reads nothing.
%! for arg = {"/no/such/file", 5, {}, struct()}
%!   assert (mesh_import (arg{1}), "$Revision: 1.10 $  $Date: 2005/07/04 08:29:18 $");
%! endfor

%!test
%! ## Argument checks, in their order: the file is opened before the problem is read.
%! base = tempname ();
%! missing = tempname ();
%! write_nopo ([base ".nopo"], sample ("quad2d"), "le");
%! unwind_protect
%!   checks = {{}, "There should be at least 2 input arguments.";
%!             {base, "2D", "v", 1}, "There should be at least 2 input arguments.";
%!             {5, "2D"}, "First argument <nopofile basename> must be a string.";
%!             {[base; base], "2D"}, "First argument <nopofile basename> must be a row vector.";
%!             {"", "2D"}, "First argument <nopofile basename> must be a row vector.";
%!             {missing, "3d"}, [missing ".nopo: No such file."];
%!             {base, 5}, "Second argument <problem> must be a string.";
%!             {base, ["2D"; "3D"]}, "Second argument <problem> must be a row vector.";
%!             {base, "3d", 5}, ["Second argument <problem> should be in {2D, 3D, AXI, " ...
%!                               "FOURIER, INCOMPRESSIBLE, PLAQUE,  COQUE}."];
%!             {base, "2d"}, ["Second argument <problem> should be in {2D, 3D, AXI, " ...
%!                            "FOURIER, INCOMPRESSIBLE, PLAQUE,  COQUE}."];
%!             {base, "2D", 1}, "Optional third argument should be a string.";
%!             {base, "2D", ["v"; "v"]}, "Optional third argument should be a row vector.";
%!             {base, "2D", ""}, "Optional third argument should be a row vector."};
%!   for k = 1:rows (checks)
%!     expect_error (checks{k, 2}, @mesh_import, checks{k, 1}{:});
%!   endfor
%!   expect_error ("Too many output arguments.", @five_outputs, base, "2D");
%!   expect_error ("Second argument <problem> should be in {2D, 3D, AXI, FOURIER, INCOMPRESSIBLE, PLAQUE,  COQUE}.", ...
%!                 @five_outputs, base, "3D ");
%! unwind_protect_cleanup
%!   delete ([base ".nopo"]);
%! end_unwind_protect

%!test
%! ## Calls that end after the file was opened leave no file open.
%! warning ("off", "all", "local");
%! count = @() numel (glob ("/proc/self/fd/*"));
%! mesh_import ("revision");
%! before = count ();
%! notnopo = sample ("quad2d");
%! notnopo.typesd = "NOP";
%! try, import_nopo (notnopo, "le", "2D"); end_try_catch
%! try, import_nopo (sample ("q9a"), "le", "2D"); end_try_catch
%! try, import_nopo (sample ("quad2d"), "le", "3d"); end_try_catch
%! try, import_nopo (sample ("quad2d"), "le", "2D", 7); end_try_catch
%! try, [a, b, c, d, e] = import_nopo (sample ("quad2d"), "le", "2D"); end_try_catch
%! evalc ("import_nopo (sample ('solids3d'), 'be', '3D', 'v');");
%! assert (count (), before);

%!test
%! ## The trace is on when the third input begins with a lower-case v.
%! m = sample ("quad2d");
%! for word = {"v", "verbose", "vx"}
%!   assert (strncmp (evalc ("import_nopo (m, 'le', '2D', word{1});"), "Reading nopo-file...\n", 21));
%! endfor
%! for word = {"V", "quiet", "xv", char(zeros (1, 0))}
%!   assert (evalc ("import_nopo (m, 'le', '2D', word{1});"), "");
%! endfor

%!test
%! ## As many outputs as asked for, Node at least.
%! m = sample ("quad2d");
%! all4 = read_all (m, "2D");
%! [n1] = import_nopo (m, "le", "2D");
%! [n2, e2] = import_nopo (m, "le", "2D");
%! import_nopo (m, "le", "2D");
%! assert ({n1, n2, e2, ans}, all4([1 1 2 1]));

%!test
%! ## Element types by problem kind, shape code and NOP2 counts; counts that the shape does not
%! ## use change nothing.
%! types = {"2D", 3, {}, "t3p"; "2D", 3, {"n1", 1}, "t6p"; "2D", 4, {}, "q4p";
%!          "2D", 4, {"n1", 1}, "q8p"; "3D", 5, {}, "tetra4"; "3D", 5, {"n1", 1}, "tetra10";
%!          "3D", 6, {}, "penta6"; "3D", 6, {"n1", 1}, "penta15"; "3D", 7, {}, "hexa8";
%!          "3D", 7, {"n1", 1}, "hexa20"; "AXI", 3, {}, "t3a"; "AXI", 3, {"n1", 1}, "t6a";
%!          "AXI", 4, {}, "q4a"; "AXI", 4, {"n1", 1}, "q8a";
%!          "FOURIER", 4, {"n1", 1, "iseq", 1}, "q9a"; "INCOMPRESSIBLE", 4, {"iseq", 1}, "q5p";
%!          "PLAQUE", 3, {}, "tria3"; "COQUE", 4, {}, "mitc4";
%!          "2D", 3, {"iseq", 1}, "t3p"; "2D", 4, {"iset", 1}, "q4p";
%!          "3D", 5, {"iseq", 2, "isepe", 1, "isehe", 1}, "tetra4";
%!          "3D", 7, {"iset", 2, "isete", 1, "isepe", 1}, "hexa8";
%!          "3D", 6, {"isete", 1, "isehe", 1, "n1", 1}, "penta15";
%!          "2D", 3, {"n1", 2}, ""; "2D", 3, {"iset", 1}, ""; "2D", 4, {"iseq", 1}, "";
%!          "2D", 1, {}, ""; "2D", 2, {}, ""; "2D", 5, {}, ""; "2D", 0, {}, ""; "2D", 8, {}, "";
%!          "3D", 4, {}, ""; "3D", 5, {"iset", 1}, ""; "3D", 5, {"isete", 1}, "";
%!          "3D", 6, {"iset", 1}, ""; "3D", 6, {"iseq", 1}, ""; "3D", 6, {"isepe", 1}, "";
%!          "3D", 7, {"iseq", 1}, ""; "3D", 7, {"isehe", 1}, ""; "3D", 7, {"n1", -1}, "";
%!          "AXI", 4, {"iseq", 1}, ""; "AXI", 5, {}, ""; "FOURIER", 4, {"n1", 1}, "";
%!          "FOURIER", 4, {"iseq", 1}, ""; "INCOMPRESSIBLE", 4, {"iseq", 1, "n1", 1}, "";
%!          "PLAQUE", 3, {"n1", 1}, ""; "PLAQUE", 4, {}, ""; "COQUE", 4, {"n1", 1}, "";
%!          "COQUE", 3, {}, ""};
%! for k = 1:rows (types)
%!   [problem, ncge, counts, name] = types{k, :};
%!   m = nopo_mesh (zeros (3, 8), {struct("ncge", ncge, "nono", 1:8)}, counts{:});
%!   if (isempty (name))
%!     expect_error ("Couldn't guess FEM for element 1", @import_nopo, m, "le", problem);
%!   else
%!     [~, elt] = import_nopo (m, "le", problem);
%!     assert (type_name (elt), name);
%!   endif
%! endfor
%! ## The message numbers the element from 1.
%! expect_error ("Couldn't guess FEM for element 2", @import_nopo, sample ("mixed2d"), "le", "COQUE");

%!test
%! ## The 20-node hexahedron: header row with the type name, node numbers then the sub-domain;
%! ## vertices and mid-edge nodes (the points) take vertex and edge references.
%! m = sample ("hexa20");
%! [node, elt, edgeref, faceref] = import_nopo (m, "be", "3D");
%! assert (elt, [-1, double("hexa20"), zeros(1, 16); 1:20, 1, 0, 0]);
%! assert (edgeref, [zeros(1, 12); 101:112]);
%! assert (faceref, zeros (2, 6));
%! assert (node, [(1:20)', zeros(20, 2), [201:208, 101:112]', m.points']);

%!test
%! ## Nodes that are not the points: vertices at their points, mid-edge nodes at the edge
%! ## midpoints, the q9a centre node at the mean of the four vertices; vertex, edge and face
%! ## references; the same file is no 2D element.
%! m = sample ("q9a");
%! p = m.points;
%! [node, elt, edgeref, faceref] = import_nopo (m, "le", "FOURIER");
%! nono = [9 7 5 3 8 6 4 2 1];
%! xy = [p, (p + p(:, [2 3 4 1])) / 2, mean(p, 2)];
%! expect = zeros (9, 7);
%! expect(:, 1) = 1:9;
%! expect(nono, 4) = [31:34, 41:44, 50];
%! expect(nono, 5:6) = xy';
%! assert (node, expect);
%! assert (elt, [-1, double("q9a"), zeros(1, 8); nono, 1, 0, 0]);
%! assert ({edgeref, faceref}, {[0 0 0 0; 41:44], [0; 50]});
%! expect_error ("Couldn't guess FEM for element 1", @import_nopo, m, "le", "2D");

%!test
%! ## With the trace on, the generated nodes are listed once the file is read, before Node.
%! trace = evalc ("node = import_nopo (sample ('t6a'), 'le', 'AXI', 'v');");
%! lines = sprintf ("Noeud %d : %f %f \n", [1:6; node(:, 5:6)']);
%! assert (! isempty (strfind (trace, ["Reading finished.\n" ...
%!   "Exporting Node and Model Description matrices...\n" lines "Node 1 : "])));

%!test
%! ## Generated nodes of the six-node axisymmetric triangle and the five-node quadrangle.
%! [node, ~, edgeref] = import_nopo (sample ("t6a"), "be", "AXI");
%! assert (node(:, 4:6), [1 1 0; 7 2 0; 2 3 0; 8 2 1; 3 1 2; 9 1 1]);
%! assert (edgeref, [0 0 0; 7 8 9]);
%! [node, elt] = import_nopo (sample ("q5p"), "le", "INCOMPRESSIBLE");
%! assert (node(:, 4:6), [1 0 0; 2 2 0; 3 2 1; 4 0 1; 0 1 0.5]);
%! assert (elt(2, :), [1 2 3 4 5 1 0 0]);

%!test
%! ## The triangle with face, edge and vertex references, and the widths of Elt.
%! [node, elt, edgeref, faceref] = import_nopo (sample ("tri_ining1"), "le", "2D");
%! assert ({node(:, 4)', elt, edgeref, faceref},
%!         {[7 8 9], [-1 116 51 112 0 0; 1 2 3 1 0 0], [0 0 0; 1 2 3], [0; 10]});
%! tetra = [0 1 0 0; 0 0 1 0; 0 0 0 1];
%! m = nopo_mesh ([tetra, (tetra(:, [1 2 3 1 2 3]) + tetra(:, [2 3 1 4 4 4])) / 2],
%!                {struct("ncge", 5, "nono", 1:10)}, "n1", 1);
%! [~, elt] = import_nopo (m, "le", "3D");
%! assert (size (elt), [2 13]);

%!test
%! ## A point shared by two elements keeps the reference of the last one.
%! [node, elt, edgeref, faceref] = import_nopo (sample ("quad2d"), "be", "2D");
%! assert (node, [(1:6)', zeros(6, 2), [11 31 32 14 34 33]', [0 1 2 0 1 2; 0 0 0 1 1 1]', zeros(6, 1)]);
%! assert (elt, [-1 113 52 112 0 0 0; 1 2 5 4 1 0 0; 2 3 6 5 2 0 0]);
%! assert ({edgeref, faceref}, {[0 0 0 0; 0 0 0 0; 21:24], zeros(3, 1)});

%!test
%! ## Groups in type order, elements in file order within a group; reference widths of the
%! ## largest shape.
%! [~, elt] = import_nopo (sample ("mixed2d"), "le", "2D");
%! assert (elt, [-1 116 51 112 0 0 0; 2 5 3 3 0 0 0; -1 113 52 112 0 0 0; 1 2 3 4 1 0 0]);
%! [node, elt, edgeref, faceref] = import_nopo (sample ("solids3d"), "be", "3D");
%! assert (elt(:, 1)', [-1 1 -1 5 -1 11]);
%! assert (cellfun (@(k) type_name (elt(k:end, :)), {1, 3, 5}, "UniformOutput", false),
%!         {"tetra4", "penta6", "hexa8"});
%! assert (size (elt), [6 11]);
%! assert (edgeref, [0 * (1:12); 11:16, zeros(1, 6); zeros(4, 12)]);
%! assert (faceref, [zeros(1, 6); 1:4, 0, 0; zeros(4, 6)]);
%! assert (node(:, 4)', [21:24, 31:36, zeros(1, 8)]);

%!test
%! ## Node, point and reference numbers that do not fit the file end the call.
%! quad = sample ("quad2d");
%! q9a = sample ("q9a");
%! cases = struct ("bytes", {}, "problem", {}, "expect", {});
%! edits = {quad, "2D", 2, "nono", [2 3 0 5], "Node number out of range in element 2";
%!          quad, "2D", 1, "nono", [1 2 7 4], "Node number out of range in element 1";
%!          quad, "2D", 2, "nono", [2 3 -6 5], "Node number out of range in element 2";
%!          quad, "2D", 1, "ref", [11 12 13], "Reference list too short in element 1";
%!          quad, "2D", 2, "ref", [21 22 23 24 31 32 33], "Reference list too short in element 2";
%!          quad, "2D", 1, "nono", [1 2 5], "Too few nodes in element 1";
%!          sample("hexa20"), "3D", 1, "nono", 1:19, "Too few nodes in element 1";
%!          sample("tri_ining1"), "2D", 1, "ref", [], "Reference list too short in element 1";
%!          q9a, "FOURIER", 1, "nono", [9 7 5 3 8 6 4 2 10], "Node number out of range in element 1";
%!          q9a, "FOURIER", 1, "nopo", [1 2 3 0], "Point number out of range in element 1";
%!          q9a, "FOURIER", 1, "nopo", [1 2 3 5], "Point number out of range in element 1";
%!          q9a, "FOURIER", 1, "ref", [50 41 42 43], "Reference list too short in element 1";
%!          q9a, "FOURIER", 1, "nono", [9 7 5 3 8 6 4 2], "Too few nodes in element 1";
%!          q9a, "FOURIER", 1, "nono", [9 7 5], "Too few nodes in element 1";
%!          q9a, "FOURIER", 1, "nopo", [1 2 3], "Too few points in element 1"};
%! for k = 1:rows (edits)
%!   [m, problem, element, field, value, message] = edits{k, :};
%!   m.elements{element}.(field) = value;
%!   if (strcmp (field, "ref"))
%!     m.elements{element}.nmae = numel (value) + 1;
%!   endif
%!   for order = {"le", "be"}
%!     cases(end+1) = struct ("bytes", write_nopo ("", m, order{1}), "problem", problem,
%!                            "expect", message);
%!   endfor
%! endfor
%! assert (nopo_child_run (cases), cell (1, 0));
