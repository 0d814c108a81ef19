## Runs `code` in a child Octave with the plug-ins on its path, so that a crash of the host fails
## one test instead of the whole run. Returns the child's exit status and everything it printed.
function [status, output] = run_in_child (code)
  script = [tempname() ".m"];
  fid = fopen (script, "w");
  fprintf (fid, "addpath ('%s');\n%s\n", getenv ("VL_MEX_DIR"), code);
  fclose (fid);
  octave = fullfile (OCTAVE_HOME (), "bin", "octave-cli");
  [status, output] = system (sprintf ("'%s' --norc --quiet --no-history '%s' 2>&1", octave, script));
  delete (script);
endfunction
