## One million ascending queries on a 10,000-row table: vl_time "lininterp", whose cached
## search state walks one interval at a time, against interp1 on the same queries.
## Run: octave-cli bench/bench_lininterp.m (plug-ins from $VL_MEX_DIR, default build/mex).
mex_dir = getenv ("VL_MEX_DIR");
if (isempty (mex_dir))
  mex_dir = fullfile (fileparts (mfilename ("fullpath")), "..", "build", "mex");
endif
addpath (mex_dir);

rand ("state", 0);
npts = 10000;
nq = 1e6;
t = cumsum (0.5 + rand (npts, 1));
table = [t, sin(t / 50)];
x = sort (t(1) + (t(end) - t(1)) * rand (nq, 1));

state = [0 0 0] + 0;
tic;
y = vl_time ("lininterp", table, x, state);
t_lininterp = toc;

tic;
y_ref = interp1 (t, table(:,2), x, "linear", "extrap");
t_interp1 = toc;

printf ("%d queries, %d-row table\n", nq, npts);
printf ("lininterp (cached state): %8.4f s\n", t_lininterp);
printf ("interp1:                  %8.4f s\n", t_interp1);
printf ("ratio interp1 / lininterp: %.2f\n", t_interp1 / t_lininterp);
printf ("largest difference: %.3g\n", max (abs (y - y_ref)));
