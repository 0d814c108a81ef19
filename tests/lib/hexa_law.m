## constit column of an isotropic material for the generic hexahedron (generic_hexa) and the
## classical 3D solids alike: density, scale 0, E and nu (classical option 2), then lambda + 2 mu,
## lambda and mu (the generic rule table).
function c = hexa_law (E, nu, rho)
  lambda = E * nu / ((1 + nu) * (1 - 2 * nu));
  mu = E / (2 * (1 + nu));
  c = [rho; 0; E; nu; lambda + 2 * mu; lambda; mu];
endfunction
