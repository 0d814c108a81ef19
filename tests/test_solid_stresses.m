## 3D solids: nodal stresses (sxx syy szz sxy syz sxz at every node, MatDes 200) from the
## element displacements in input 6.

%!shared names
%! names = {"tetra4", "hexa8", "penta6", "tetra10", "hexa20", "penta15"};

%!function s = stresses (name, nodes, constit, option, u)
%!  e = solid_element (name);
%!  s = solid_call (name, 200, nodes, constit, option, zeros (4 * e.m * e.F, 1), u);
%!endfunction

%!function [u, sigma] = homogeneous (nodes, D)
%!  ## Displacements of u = H x and the stress of its strain under the 6 x 6 law D (order
%!  ## xx yy zz xy yz xz, engineering shears).
%!  H = 1e-3 * [0.3 0.1 -0.2; 0.05 -0.1 0.15; 0.2 0.07 0.25];
%!  u = reshape ((nodes * H')', [], 1);
%!  e = (H + H') / 2;
%!  sigma = D * [e(1,1); e(2,2); e(3,3); 2*e(1,2); 2*e(2,3); 2*e(1,3)];
%!endfunction

%!test
%! ## A rigid translation or a small rigid rotation gives no stress at any node.
%! for name = names
%!   nodes = solid_geometry (name{1}, "perturbed");
%!   R = rigid_body_modes (nodes);
%!   for k = 1:6
%!     s = stresses (name{1}, nodes, [1 1 210 0.3], 2, 1e-3 * R(:,k));
%!     assert_near (s, zeros (6, rows (nodes)), 1e-14, "%s mode %d", name{1}, k);
%!   endfor
%! endfor

%!test
%! ## A homogeneous strain gives the law's stress at every node of distorted elements:
%! ## isotropic from E and nu (sigma = lambda tr(e) I + 2 mu e) and nine given coefficients.
%! E = 210; nu = 0.3;
%! mu = E / (2 * (1 + nu));
%! lambda = nu * E / ((1 + nu) * (1 - 2 * nu));
%! Diso = blkdiag (lambda * ones (3) + 2 * mu * eye (3), mu * eye (3));
%! ortho = [300 40 200 30 20 150 60 45 35];
%! Dortho = blkdiag ([300 40 30; 40 200 20; 30 20 150], diag ([60 45 35]));
%! for name = names
%!   for kind = {"skewed", "perturbed"}
%!     nodes = solid_geometry (name{1}, kind{1});
%!     n = rows (nodes);
%!     [u, sigma] = homogeneous (nodes, Diso);
%!     s = stresses (name{1}, nodes, [1 1 E nu], 2, u);
%!     assert_near (s, repmat (sigma, 1, n), 1e-13, "%s %s isotropic", name{1}, kind{1});
%!     [u, sigma] = homogeneous (nodes, Dortho);
%!     s = stresses (name{1}, nodes, [1 1 ortho], 5, u);
%!     assert_near (s, repmat (sigma, 1, n), 1e-13, "%s %s given law", name{1}, kind{1});
%!   endfor
%! endfor

%!test
%! ## An element numbered with the opposite orientation (mirrored) keeps its stresses: the
%! ## gradients are divided by the same signed determinant.
%! D = blkdiag ([300 40 30; 40 200 20; 30 20 150], diag ([60 45 35]));
%! for name = names
%!   nodes = solid_geometry (name{1}, "skewed") .* [-1 1 1];
%!   [u, sigma] = homogeneous (nodes, D);
%!   s = stresses (name{1}, nodes, [1 1 300 40 200 30 20 150 60 45 35], 5, u);
%!   assert_near (s, repmat (sigma, 1, rows (nodes)), 1e-13, "%s", name{1});
%! endfor
