## NOPO file reader of mesh_import: byte orders, the optional tables, text fields, coordinate
## systems, the verbose trace, and files that are truncated or contradict themselves.

%!function m = sample (name)
%!  s = nopo_samples ();
%!  m = s(strcmp ({s.name}, name));
%!endfunction

%!function out = read_all (mesh, order, problem, varargin)
%!  out = cell (1, 4);
%!  [out{:}] = import_nopo (mesh, order, problem, varargin{:});
%!endfunction

%!function c = error_case (mesh, problem, message, order = "le")
%!  c = struct ("bytes", write_nopo ("", mesh, order), "problem", problem, "expect", message);
%!endfunction

%!test
%! ## Both byte orders, with and without the optional tables, give the same matrices.
%! warning ("off", "all", "local");
%! for s = nopo_samples ()
%!   plain = read_all (s.mesh, "le", s.problem);
%!   assert (read_all (s.mesh, "be", s.problem), plain);
%!   full = s.mesh;
%!   full.tables = sample ("solids3d").mesh.tables;
%!   full.nop3 = [4 5 6 7 8];
%!   full.counts.nbegm = 5;
%!   bare = s.mesh;
%!   bare.tables = bare.tables([]);
%!   bare.counts.nbegm = 0;
%!   for order = {"le", "be"}
%!     assert (read_all (full, order{1}, s.problem), plain);
%!     assert (read_all (bare, order{1}, s.problem), plain);
%!   endfor
%! endfor

%!test
%! ## The first word picks the order: up to 10000 the machine's, from 10001 on the opposite one
%! ## (so a machine-order file with a longer first record is misread).
%! s = sample ("quad2d");
%! plain = read_all (s.mesh, "le", "2D");
%! m = s.mesh;
%! m.first = 10000;
%! assert (read_all (m, "le", "2D"), plain);
%! m.first = 10001;
%! expect_error_end (".nopo: unexpected end of file.", @import_nopo, m, "le", "2D");

%!test
%! ## A first word that is negative in one order and not in the other is read in the order
%! ## that makes it a record length: opposite-order files whose first word has its low byte at
%! ## 128 or more, and machine-order files above 10000 whose reversal is negative.
%! s = sample ("quad2d");
%! plain = read_all (s.mesh, "le", "2D");
%! m = s.mesh;
%! for first = [128 200 255 10112]
%!   m.first = first;
%!   assert (read_all (m, "be", "2D"), plain);
%!   assert (read_all (m, "le", "2D"), plain);
%! endfor

%!test
%! ## typesd must be NOPO exactly; the file is named in the message.
%! m = sample ("quad2d").mesh;
%! assert (read_all (m, "be", "2D"){1}(:, 5:6), [0 1 2 0 1 2; 0 0 0 1 1 1]');
%! base = tempname ();
%! unwind_protect
%!   for typesd = {"NOP", "nopo", "NOPP", " NOP"}
%!     m.typesd = typesd{1};
%!     write_nopo ([base ".nopo"], m, "le");
%!     try
%!       mesh_import (base, "2D");
%!       error ("typesd '%s' accepted", typesd{1});
%!     catch err
%!       assert (err.message, ["mesh_import: " base ".nopo is not a 'NOPO' file."]);
%!     end_try_catch
%!   endfor
%! unwind_protect_cleanup
%!   delete ([base ".nopo"]);
%! end_unwind_protect

%!test
%! ## Text fields are cut after their last non-blank; the NOP1 note is printed even when quiet,
%! ## and the NOP3 table gives a warning and is skipped.
%! m = sample ("solids3d").mesh;
%! m.counts.nbegm = 0;
%! quiet = evalc ("import_nopo (m, 'be', '3D');");
%! assert (quiet, "Don't know what to do with table NOP1 : ignored.\n");
%! m = sample ("quad2d").mesh;
%! m.nop3 = [1 2 3 4 5];
%! m.counts.nbegm = 5;
%! lastwarn ("");
%! evalc ("import_nopo (m, 'le', '2D');");
%! assert (lastwarn (), "Don't know what to do with table NOP3 : ignored.");

%!test
%! ## Trace of the NOP1 tables, one format per type and nothing for other types.
%! m = sample ("solids3d").mesh;
%! trace = evalc ("import_nopo (m, 'be', '3D', 'v');");
%! tables = struct ("name", {"IT", "RT", "TXT", "DT", "UNK"}, "address", {1, 4, 5, 7, 11}, ...
%!                  "nw", {3, 1, 2, 4, 0}, "type", {1, 2, 4, 5, 3}, ...
%!                  "comment", {"ints", "reals", "characters", "doubles", "unknown type"});
%! expect = "ntacm = 5\nDon't know what to do with table NOP1 : ignored.\n";
%! for k = 1:5
%!   t = tables(k);
%!   expect = [expect, sprintf(["-->Lecture de la description du tableau %d\n" ...
%!     "---->Nom du tableau : %s\n---->Adresse dans le super tableau : %d\n" ...
%!     "---->Nombre de mots du tableau : %d\n---->Type du tableau : %d\n" ...
%!     "---->Commentaire du tableau : %s\n"], k, t.name, t.address, t.nw, t.type, t.comment)];
%! endfor
%! expect = [expect, "-->Les donnees du tableau 1\n1 -2 3 \n", ...
%!           "-->Les donnees du tableau 2\n0.500000 \n-->Les donnees du tableau 3\nabcdefgh\n", ...
%!           "-->Les donnees du tableau 4\n1.250000 -2.500000 \n", ...
%!           "-->Les donnees du tableau 5\n\nndim = 3\n"];
%! assert (! isempty (strfind (trace, expect)));
%! assert (! isempty (strfind (trace, sprintf (["nbegm = 3\nlnop5 = %d\nntacoo = 1\n" ...
%!   "warning: Don't know what to do with table NOP3 : ignored.\n"], m.counts.lnop5))));

%!test
%! ## The whole trace of a small file, read in the opposite order.
%! m = sample ("tri_ining1").mesh;
%! m.titre = "  A  title  ";
%! m.date = "";
%! m.first = 200;
%! trace = evalc ("import_nopo (m, 'be', '2D', 'verbose');");
%! counts = "";
%! for name = nopo_count_names ()
%!   counts = [counts, sprintf("%s = %d\n", name{1}, m.counts.(name{1}))];
%! endfor
%! expect = ["Reading nopo-file...\nOffset de depart = 200\ntitre =   A  title\ndate = \n" ...
%!           "nomcre = write_nopo\ntypesd = NOPO\nniveau = 1\netat = 0\nntacm = 0\n", counts, ...
%!           "Coordonnees des sommets :\nsommet 1 : 0.000000 0.000000 \n" ...
%!           "sommet 2 : 1.000000 0.000000 \nsommet 3 : 0.000000 1.000000 \n" ...
%!           "Les elements :\nElement 1 :\n   ncge = 3\n   nmae = 8\n   ndsde = 1\n" ...
%!           "   nno = 3\n      nono = 1 2 3 \n   ining = 1\n      ref = 10 1 2 3 7 8 9 \n" ...
%!           "FEM for element 0 : t3p\nReading finished.\n" ...
%!           "Exporting Node and Model Description matrices...\n" ...
%!           "Node 1 : 1.000000 0.000000 0.000000 7.000000 0.000000 0.000000 0.000000 \n" ...
%!           "Node 2 : 2.000000 0.000000 0.000000 8.000000 1.000000 0.000000 0.000000 \n" ...
%!           "Node 3 : 3.000000 0.000000 0.000000 9.000000 0.000000 1.000000 0.000000 \n" ...
%!           "Elm 1 : -1.000000 116.000000 51.000000 112.000000 0.000000 0.000000 \n" ...
%!           "Elm 2 : 1.000000 2.000000 3.000000 1.000000 0.000000 0.000000 \n" ...
%!           "Exporting finished.\n"];
%! assert (trace, expect);

%!test
%! ## Polar and spherical points are converted in double and stored in single precision.
%! node = import_nopo (sample ("polar").mesh, "be", "PLAQUE");
%! assert (node(:, 5:6), [0 0; 1 0; 0 2], 4 * eps ("single"));
%! angle = double (single (pi / 2));
%! assert (node(3, 5:6), double (single ([2 * cos(angle), 2 * sin(angle)])));
%! node = import_nopo (sample ("spherical").mesh, "le", "3D");
%! assert (node(:, 5:7), [0 0 0; 1 0 0; 0 1 0; 0 0 1], 4 * eps ("single"));
%! ## Coordinate system codes other than 1 and 2 are spherical in 3D and leave 2D points alone.
%! m = sample ("quad2d").mesh;
%! m.counts.ntacoo = 5;
%! node = import_nopo (m, "le", "2D");
%! assert (node(:, 5:6), m.points');

%!test
%! ## nmae 1 reads ining and no references, nmae 0 reads neither.
%! [~, elt, edgeref, faceref] = import_nopo (sample ("mitc4").mesh, "be", "COQUE");
%! assert (elt, [-1 double("mitc4") 0 0; 1 2 5 4 1 0 0 0; 2 3 6 5 1 0 0 0]);
%! assert ({edgeref, faceref}, {zeros(3, 4), zeros(3, 1)});

%!test
%! ## A file cut anywhere before the end of its last element description ends the call with a
%! ## clear error; one cut later reads as the whole file.
%! cases = struct ("bytes", {}, "problem", {}, "expect", {});
%! for s = nopo_samples ()
%!   for order = {"le", "be"}
%!     [bytes, read_end] = write_nopo ("", s.mesh, order{1});
%!     whole = read_all (s.mesh, order{1}, s.problem);
%!     for cut = 0:numel (bytes) - 1
%!       if (cut < read_end)
%!         expect = ".nopo: unexpected end of file.";
%!       else
%!         expect = whole;
%!       endif
%!       cases(end+1) = struct ("bytes", bytes(1:cut), "problem", s.problem, "expect", {expect});
%!     endfor
%!   endfor
%! endfor
%! assert (nopo_child_run (cases), cell (1, 0));

%!test
%! ## Counts outside the format or beyond what remains of the file.
%! quad = sample ("quad2d").mesh;
%! q9a = sample ("q9a").mesh;
%! big = 1e9;
%! cases = struct ("bytes", {}, "problem", {}, "expect", {});
%! eof = ".nopo: unexpected end of file.";
%! changes = {"ndim", 4, ": bad ndim = 4."; "ndim", 1, ": bad ndim = 1.";
%!            "ne", -1, ": bad ne = -1."; "ne", big, eof;
%!            "np", -1, ": bad np = -1."; "np", big, eof;
%!            "noe", -1, ": bad noe = -1."; "noe", 7, ": bad noe = 7.";
%!            "nbegm", -1, ": bad nbegm = -1."; "nbegm", big, eof};
%! for k = 1:rows (changes)
%!   m = quad;
%!   m.counts.(changes{k, 1}) = changes{k, 2};
%!   cases(end+1) = error_case (m, "2D", changes{k, 3});
%!   cases(end+1) = error_case (m, "2D", changes{k, 3}, "be");
%! endfor
%! m = q9a;
%! m.counts.noe = big;
%! cases(end+1) = error_case (m, "FOURIER", eof);
%! m = quad;
%! m.first = -100;
%! cases(end+1) = error_case (m, "2D", ": bad offset = -100.");
%! for order = {"le", "be"}
%!   ## A first word longer than the file.
%!   c = error_case (quad, "2D", eof, order{1});
%!   c.bytes(1:4) = write_nopo ("", setfield (quad, "first", 1e6), order{1})(1:4);
%!   cases(end+1) = c;
%! endfor
%! m = sample ("solids3d").mesh;
%! for ntacm = [-1 big]
%!   m.ntacm = ntacm;
%!   cases(end+1) = error_case (m, "3D", ifelse (ntacm < 0, ": bad ntacm = -1.", eof));
%! endfor
%! m = sample ("solids3d").mesh;
%! for nw = [-1 big]
%!   m.tables(1).nw = nw;
%!   cases(end+1) = error_case (m, "3D", ifelse (nw < 0, ": bad nw = -1.", eof));
%! endfor
%! for field = {"nno", "nmae"}
%!   for value = [-1 big]
%!     m = quad;
%!     m.elements{2}.(field{1}) = value;
%!     if (value > 0)
%!       cases(end+1) = error_case (m, "2D", eof);
%!     elseif (strcmp (field{1}, "nno"))
%!       cases(end+1) = error_case (m, "2D", ": bad nno = -1.");
%!     endif
%!   endfor
%! endfor
%! m = q9a;
%! m.elements{1}.npo = -1;
%! cases(end+1) = error_case (m, "FOURIER", ": bad npo = -1.");
%! m.elements{1}.npo = big;
%! cases(end+1) = error_case (m, "FOURIER", eof);
%! assert (nopo_child_run (cases), cell (1, 0));

%!function v = ifelse (c, a, b)
%!  if (c)
%!    v = a;
%!  else
%!    v = b;
%!  endif
%!endfunction
