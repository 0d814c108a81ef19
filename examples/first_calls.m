## A first look at the plug-ins: version numbers and revision texts.
printf ("vl_mk version %.4f\n", vl_mk ());
revisions = vl_mk ("cvs");
for k = 1:rows (revisions)
  printf ("  %-12s %s\n", revisions{k,1}, revisions{k,2});
endfor
printf ("vl_mk sparse index size: %d bytes\n", vl_mk ("mwIndex"));
