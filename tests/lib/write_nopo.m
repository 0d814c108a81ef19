## -*- texinfo -*-
## [bytes, read_end] = write_nopo (file, mesh, order)
##
## Writes MESH (see nopo_mesh) as a NOPO file in byte order ORDER, "le" or "be", and returns its
## bytes and the number of them that a reader consumes (all but the closing frame word of the
## element record).  The file is a sequence of framed records: the first one is
## [first][first bytes][first], every other one [length][word count][payload][length], so that
## the fixed skips of the reader pass over the frames.  Records: NOP0 (texts, niveau, etat,
## ntacm), NOP1 (table descriptors, then one record per table, only with tables), NOP2 (the 27
## counts), NOP3 (only when nbegm is not 0), NOP4 (points), NOP5 (element descriptions).
##
## Fields that override what would be derived, for files that contradict themselves: mesh.ntacm,
## a table's nw, an element's nno, npo and nmae; NOP3 holds mesh.nop3 whatever nbegm says.  If FILE is empty nothing is written.
function [bytes, read_end] = write_nopo (file, mesh, order)
  [~, ~, native] = computer ();
  swap = (order(1) == "b") != (native == "B");
  int = @(v) ordered (typecast (int32 (v(:)'), "uint8"), 4, swap);
  real = @(v) ordered (typecast (single (v(:)'), "uint8"), 4, swap);
  dbl = @(v) ordered (typecast (double (v(:)'), "uint8"), 8, swap);
  record = @(payload) [int(numel(payload) + 4), int(numel(payload) / 4), payload, ...
                       int(numel(payload) + 4)];

  tables = mesh.tables;
  ntacm = given (mesh, "ntacm", numel (tables));
  bytes = [int(mesh.first), zeros(1, mesh.first, "uint8"), int(mesh.first)];
  bytes = [bytes, record([text(mesh.titre, 80), text(mesh.date, 8), text(mesh.nomcre, 24), ...
                          text(mesh.typesd, 4), int([mesh.niveau, mesh.etat, ntacm])])];

  if (! isempty (tables))
    descriptors = [];
    blocks = [];
    for t = tables(:)'
      switch (t.type)
        case 1
          values = int (t.values); nw = numel (t.values);
        case 2
          values = real (t.values); nw = numel (t.values);
        case 4
          values = uint8 (t.values); nw = numel (t.values) / 4;
        case 5
          values = dbl (t.values); nw = 2 * numel (t.values);
        otherwise
          values = uint8 ([]); nw = 0;
      endswitch
      nw = given (t, "nw", nw);
      descriptors = [descriptors, text(t.name, 4), int([t.address, nw, t.type]), ...
                     text(t.comment, 72)];
      blocks = [blocks, record(values)];
    endfor
    bytes = [bytes, record(descriptors), blocks];
  endif

  c = mesh.counts;
  bytes = [bytes, record(int(cellfun (@(f) c.(f), nopo_count_names ())))];
  if (c.nbegm != 0)
    bytes = [bytes, record(int(mesh.nop3))];
  endif
  bytes = [bytes, record(real(mesh.points))];

  nop5 = [];
  for k = 1:numel (mesh.elements)
    e = mesh.elements{k};
    nmae = given (e, "nmae", ifelse_empty (e.ining, 0, numel (e.ref) + 1));
    nop5 = [nop5, int([e.ncge, nmae, e.ndsde, given(e, "nno", numel (e.nono)), e.nono])];
    if (c.ncopnp == 0)
      nop5 = [nop5, int([given(e, "npo", numel (e.nopo)), e.nopo])];
    endif
    if (nmae != 0)
      nop5 = [nop5, int(e.ining)];
    endif
    if (nmae > 1)
      nop5 = [nop5, int(e.ref)];
    endif
  endfor
  bytes = [bytes, record(nop5)];
  read_end = numel (bytes) - 4;

  if (! isempty (file))
    fid = fopen (file, "w");
    fwrite (fid, bytes, "uint8");
    fclose (fid);
  endif
endfunction

function b = ordered (b, width, swap)
  if (swap)
    b = reshape (flipud (reshape (b, width, [])), 1, []);
  endif
endfunction

function b = text (s, width)
  b = repmat (uint8 (" "), 1, width);
  s = s(1:min (end, width));
  b(1:numel (s)) = uint8 (s);
endfunction

function v = given (s, field, default)
  if (isfield (s, field) && ! isempty (s.(field)))
    v = s.(field);
  else
    v = default;
  endif
endfunction

function v = ifelse_empty (x, if_empty, if_not)
  if (isempty (x))
    v = if_empty;
  else
    v = if_not;
  endif
endfunction
