## 3D solids: stiffness and mass of "tetra4", "hexa8", "penta6", "tetra10", "hexa20" and
## "penta15" against rigid-body modes, uniform-strain energies, volumes and closed forms.

%!shared names, kinds
%! names = {"tetra4", "hexa8", "penta6", "tetra10", "hexa20", "penta15"};
%! kinds = {"reference", "skewed", "perturbed"};

%!function law = isotropic (E, nu)
%!  ## The nine coefficients [d11 d12 d22 d13 d23 d33 G12 G23 G13] of an isotropic law.
%!  mu = E / (2 * (1 + nu));
%!  lambda = nu * E / ((1 + nu) * (1 - 2 * nu));
%!  law = [lambda + 2*mu, lambda, lambda + 2*mu, lambda, lambda, lambda + 2*mu, mu, mu, mu];
%!endfunction

%!function D = voigt (law)
%!  ## 6 x 6 law in the order xx yy zz xy yz xz (engineering shears) from the nine coefficients.
%!  D = zeros (6);
%!  D(1:3,1:3) = [law(1) law(2) law(4); law(2) law(3) law(5); law(4) law(5) law(6)];
%!  D(4:6,4:6) = diag (law(7:9));
%!endfunction

%!function [u, strain] = uniform_strain (nodes)
%!  ## Nodal displacements of the linear field u = H x, and its strain in the Voigt order above.
%!  H = 1e-3 * [0.3 0.1 -0.2; 0.05 -0.1 0.15; 0.2 0.07 0.25];
%!  u = reshape ((nodes * H')', [], 1);
%!  e = (H + H') / 2;
%!  strain = [e(1,1); e(2,2); e(3,3); 2*e(1,2); 2*e(2,3); 2*e(1,3)];
%!endfunction

%!function tol = weight_tolerance (name)
%!  ## "tetra10" and "penta15" hold some weights in single precision: their volume integrals
%!  ## are exact to about 1e-8 only.
%!  tol = 1e-12;
%!  if (any (strcmp (name, {"tetra10", "penta15"})))
%!    tol = 3e-8;
%!  endif
%!endfunction

%!test
%! ## Six zero-energy modes exactly, on regular and distorted elements: the rigid-body modes
%! ## give no force and every other eigenvalue is clearly positive.
%! for name = names
%!   for kind = kinds
%!     nodes = solid_geometry (name{1}, kind{1});
%!     K = packed_to_full (solid_call (name{1}, 1, nodes, [1 1 210 0.3], 2));
%!     R = rigid_body_modes (nodes);
%!     assert (norm (K * R) <= 1e-13 * norm (K) * norm (R), "%s %s", name{1}, kind{1});
%!     ev = sort (eig (K));
%!     assert (abs (ev(1:6)) <= 1e-12 * ev(end), "%s %s", name{1}, kind{1});
%!     assert (ev(7) > 1e-4 * ev(end), "%s %s", name{1}, kind{1});
%!   endfor
%! endfor

%!test
%! ## A uniform strain stores the energy of the law times the volume (isotropic option 2 and
%! ## an orthotropic law of nine coefficients), on elements whose map is not affine.
%! ortho = [300 40 200 30 20 150 60 45 35];
%! for name = names
%!   [nodes, V] = solid_geometry (name{1}, "skewed");
%!   [u, strain] = uniform_strain (nodes);
%!   for law = {{2, [210 0.3], isotropic(210, 0.3)}, {5, ortho, ortho}}
%!     [option, given, coefficients] = law{1}{:};
%!     K = packed_to_full (solid_call (name{1}, 1, nodes, [1 1 given], option));
%!     expected = V * strain' * voigt (coefficients) * strain;
%!     assert (u' * K * u, expected, weight_tolerance (name{1}) * expected);
%!   endfor
%! endfor

%!test
%! ## Force form of the patch test: under a uniform strain, K u equals the nodal loads of the
%! ## tractions sigma n on the element's flat faces (divergence theorem), which checks every
%! ## block of K, the coupling blocks between components included.
%! D = voigt ([300 40 200 30 20 150 60 45 35]);
%! for name = names
%!   e = solid_element (name{1});
%!   nodes = solid_geometry (name{1}, "skewed");
%!   [u, strain] = uniform_strain (nodes);
%!   s = D * strain;
%!   sigma = [s(1) s(4) s(6); s(4) s(2) s(5); s(6) s(5) s(3)];
%!   in5 = zeros (4 * e.m * e.F, 1);
%!   for f = 1:e.F
%!     [~, normal] = solid_face_area (e, nodes, f);
%!     k = numel (e.faces{f});
%!     in5(3*e.m*(f-1) + (1:3*k)) = repmat (sigma * normal', k, 1);
%!   endfor
%!   flags = [ones(e.F, 1); zeros(e.F, 1)];
%!   b = solid_call (name{1}, 100, nodes, 1, 2, in5, zeros (3 * e.n, 1), flags);
%!   K = packed_to_full (solid_call (name{1}, 1, nodes, [1 1 300 40 200 30 20 150 60 45 35], 5));
%!   assert_near (K * u, b, weight_tolerance (name{1}) * norm (b, Inf), "%s", name{1});
%! endfor

%!test
%! ## Option 2 from E and nu and option 5 with the nine coefficients of the same law agree.
%! for name = names
%!   nodes = solid_geometry (name{1}, "perturbed");
%!   k2 = solid_call (name{1}, 1, nodes, [1 1 210 0.3], 2);
%!   k5 = solid_call (name{1}, 1, nodes, [1 1 isotropic(210, 0.3)], 5);
%!   assert (k5, k2, 1e-13 * max (abs (k2)));
%! endfor

%!test
%! ## Option 5 reads the nine coefficients and writes nothing into constit.
%! constit = [1; 1; 300; 40; 200; 30; 20; 150; 60; 45; 35];
%! point = int32 ([0; 0; 0; 0; 1; 0; 0]);
%! integ = int32 ([0; 0; 24; 0; 0; 0; 0; 5]);
%! vl_mk ("hexa8", point, integ, constit, solid_geometry ("hexa8", "skewed"));
%! assert (constit, [1; 1; 300; 40; 200; 30; 20; 150; 60; 45; 35]);

%!test
%! ## Mass: each component carries density x volume, components are not coupled.
%! for name = names
%!   [nodes, V] = solid_geometry (name{1}, "skewed");
%!   M = packed_to_full (solid_call (name{1}, 2, nodes, [7.5 1 210 0.3], 2));
%!   n = rows (nodes);
%!   for c = 1:3
%!     component = c:3:3*n;
%!     block = M(component, component);
%!     assert (sum (block(:)), 7.5 * V, weight_tolerance (name{1}) * 7.5 * V);
%!     assert (M(component, setdiff (1:3*n, component)), zeros (n, 2*n));
%!   endfor
%! endfor

%!test
%! ## "tetra4" on the reference vertices with rho = 1: diagonal, 1/24 on every DOF.
%! nodes = solid_geometry ("tetra4", "reference");
%! M = packed_to_full (solid_call ("tetra4", 2, nodes, [1 1 1 0.3], 2));
%! assert (M, eye (12) / 24, 1e-16);

%!test
%! ## Unit cube "hexa8": the consistent mass is the product over the axes of 1/3 (same
%! ## coordinate) or 1/6 (other coordinate), the exact integral of the trilinear functions.
%! nodes = solid_geometry ("hexa8", "reference");
%! M = packed_to_full (solid_call ("hexa8", 2, nodes, [2 1 1 0.3], 2));
%! same = permute (nodes, [1 3 2]) == permute (nodes, [3 1 2]);
%! expected = 2 * prod (same / 3 + ! same / 6, 3);
%! assert (M(1:3:end, 1:3:end), expected, 1e-15);
%! assert (M(3:3:end, 3:3:end), expected, 1e-15);

%!test
%! ## MatDes 0 returns stiffness and mass as separate calls do; MatDes 4 the stiffness times
%! ## constit(2).
%! nodes = solid_geometry ("penta15", "perturbed");
%! constit = [3 2.5 210 0.3];
%! [k, m] = solid_call ("penta15", 0, nodes, constit, 2);
%! assert (k, solid_call ("penta15", 1, nodes, constit, 2));
%! assert (m, solid_call ("penta15", 2, nodes, constit, 2));
%! point = int32 ([1035; 0; 0; 0; 4; 0; 0]);
%! integ = int32 ([0; 0; 45; 0; 0; 0; 0; 2]);
%! assert (vl_mk ("penta15", point, integ, constit', nodes), 2.5 * k);
%! assert (integ(5), int32 (4));
