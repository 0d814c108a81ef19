## make_nopo_corpus (folder)
## Writes the sample NOPO meshes of tests/lib/nopo_samples.m into FOLDER, in both byte orders,
## each as given, without its optional tables and with both of them: the fuzzing corpus of the
## NOPO reader (see tools/fuzz-nopo.sh).
function make_nopo_corpus (folder)
  addpath (fullfile (fileparts (mfilename ("fullpath")), "..", "tests", "lib"));
  [~] = mkdir (folder);
  samples = nopo_samples ();
  tables = samples(strcmp ({samples.name}, "solids3d")).mesh.tables;
  for s = samples
    bare = s.mesh;
    bare.tables = bare.tables([]);
    bare.counts.nbegm = 0;
    full = s.mesh;
    full.tables = tables;
    full.nop3 = [1 2];
    full.counts.nbegm = 2;
    variants = {s.mesh, bare, full};
    for v = 1:numel (variants)
      for order = {"le", "be"}
        write_nopo (fullfile (folder, sprintf ("%s-%d-%s.nopo", s.name, v, order{1})), ...
                    variants{v}, order{1});
      endfor
    endfor
  endfor
endfunction
