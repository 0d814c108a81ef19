## -*- texinfo -*-
## [Node, Elt, EdgeRef, FaceRef] = import_nopo (mesh, order, problem, ...)
##
## Writes MESH (see nopo_mesh) to a temporary NOPO file in byte order ORDER ("le" or "be"),
## reads it with mesh_import (basename, problem, ...) and deletes the file.
function varargout = import_nopo (mesh, order, varargin)
  base = tempname ();
  write_nopo ([base ".nopo"], mesh, order);
  unwind_protect
    [varargout{1:max (nargout, 1)}] = mesh_import (base, varargin{:});
  unwind_protect_cleanup
    delete ([base ".nopo"]);
  end_unwind_protect
endfunction
