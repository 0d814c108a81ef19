## The committed reference tables of the 3D solids are what tools/solid3d_tables.m generates.

%!test
%! root = fileparts (fileparts (fileparts (which ("run_in_child"))));
%! addpath (fullfile (root, "tools"));
%! unwind_protect
%!   out = tempname ();
%!   solid3d_tables ([out ".hpp"], [out ".cpp"]);
%!   for ext = {".hpp", ".cpp"}
%!     committed = fileread (fullfile (root, "vl_mk", "elements", ["solid3d_tables" ext{1}]));
%!     assert (strcmp (fileread ([out ext{1}]), committed), ...
%!             "solid3d_tables%s differs from what its generator writes", ext{1});
%!   endfor
%! unwind_protect_cleanup
%!   delete ([out ".hpp"], [out ".cpp"]);
%!   rmpath (fullfile (root, "tools"));
%! end_unwind_protect
