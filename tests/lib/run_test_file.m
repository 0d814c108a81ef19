## Runs the test blocks of one file; returns the exit status for CTest (0 when all passed).
function status = run_test_file (file)
  [npass, ntotal] = test (file, "quiet", stdout);
  printf ("%s: %d of %d passed\n", file, npass, ntotal);
  status = double (ntotal == 0 || npass < ntotal);
endfunction
