## -*- texinfo -*-
## mesh = nopo_mesh (points, elements, name, value, ...)
##
## A consistent mesh for write_nopo.  POINTS is ndim x np; ELEMENTS a cell array of structs with
## ncge and nono, and optionally ndsde (default 1), nopo (point numbers, for files whose nodes are
## not the points), ining and ref (no references when ining is absent).  Name/value pairs set a
## NOP2 count (ncopnp, noe, n1, iset, iseq, ntacoo, nbegm, ...) or a mesh field (first, titre,
## typesd, tables, nop3, ...).  Nodes are the points (ncopnp 1, noe = np) unless ncopnp is set
## to 0, in which case noe defaults to the largest node number.
##
## A table of mesh.tables is a struct with name, address, type (1 int, 2 real, 4 text, 5
## double, other: no values), values and comment.
function mesh = nopo_mesh (points, elements, varargin)
  mesh = struct ("first", 24, "titre", "Velmora test mesh", "date", "01/02/24", ...
                 "nomcre", "write_nopo", "typesd", "NOPO", "niveau", 1, "etat", 0, ...
                 "nop3", [], "points", points);
  mesh.tables = struct ("name", {}, "address", {}, "type", {}, "values", {}, "comment", {});

  for k = 1:numel (elements)
    e = elements{k};
    for f = {"nopo", "ining", "ref"}
      if (! isfield (e, f{1}))
        e.(f{1}) = [];
      endif
    endfor
    if (! isfield (e, "ndsde"))
      e.ndsde = 1;
    endif
    elements{k} = e;
  endfor
  mesh.elements = elements;

  names = nopo_count_names ();
  c = cell2struct (num2cell (zeros (1, numel (names))), names, 2);
  ncge = cellfun (@(e) e.ncge, elements);
  c.ndim = rows (points);
  c.np = columns (points);
  c.ne = numel (elements);
  c.ncopnp = 1;
  c.ntacoo = 1;
  c.ntycoo = 2;
  c.nepo = sum (ncge == 1);
  c.nseg = sum (ncge == 2);
  c.ntri = sum (ncge == 3);
  c.nqua = sum (ncge == 4);
  c.ntet = sum (ncge == 5);
  c.npen = sum (ncge == 6);
  c.nhex = sum (ncge == 7);
  c.lnop5 = numel (elements) * 4 + sum (cellfun (@(e) numel (e.nono) + numel (e.ref), elements));

  noe = [];
  for k = 1:2:numel (varargin)
    if (isfield (c, varargin{k}))
      c.(varargin{k}) = varargin{k + 1};
      if (strcmp (varargin{k}, "noe"))
        noe = varargin{k + 1};
      endif
    else
      mesh.(varargin{k}) = varargin{k + 1};
    endif
  endfor
  if (isempty (noe))
    if (c.ncopnp == 0)
      c.noe = max ([0, cellfun(@(e) max ([0, e.nono]), elements)]);
    else
      c.noe = c.np;
    endif
  endif
  if (isfield (mesh, "nop3") && c.nbegm == 0)
    c.nbegm = numel (mesh.nop3);
  endif
  mesh.counts = c;
endfunction
