## Runs `setup` and then each text of `calls` in one child Octave (see run_in_child) and returns,
## call by call, the message of the error the call ended with, or "" when it ended normally. A
## child that crashes or stops early fails the test with what it printed.
function messages = errors_in_child (setup, calls)
  code = setup;
  for k = 1:numel (calls)
    code = [code "\ntry\n" calls{k} ";\nprintf ('|\\n');\ncatch err\n" ...
            "printf ('|%s\\n', err.message);\nend_try_catch\n"];
  endfor
  [status, output] = run_in_child (code);
  lines = strsplit (output, "\n");
  lines = lines(strncmp (lines, "|", 1));
  if (status != 0 || numel (lines) != numel (calls))
    error ("child Octave failed (status %d):\n%s", status, output);
  endif
  messages = cellfun (@(s) s(2:end), lines, "UniformOutput", false);
  messages(cellfun (@isempty, messages)) = {""};
endfunction
