## EltConst of the generic linear hexahedron: the 2 x 2 x 2 Gauss rule on [-1, 1]^3 (NDN method
## 3), element DOFs component by component (x of the 8 nodes, then y, then z), and the rule
## tables of MatDes 1, the stiffness of an isotropic law from constit entries 4 (lambda + 2 mu),
## 5 (lambda) and 6 (mu), and MatDes 2, the mass from entry 0 (density); see hexa_law.
function ec = generic_hexa ()
  g = 1 / sqrt (3);
  [r, s, t] = ndgrid ([-g g]);
  r = r(:);
  s = s(:);
  t = t(:);
  rn = [-1 1 1 -1 -1 1 1 -1];
  sn = [-1 -1 1 1 -1 -1 1 1];
  tn = [-1 -1 -1 -1 1 1 1 1];
  a = 1 + r * rn;
  b = 1 + s * sn;
  c = 1 + t * tn;
  ## Block (p, q) of the stiffness: lambda dN/dx_p dN/dx_q' + mu dN/dx_q dN/dx_p' and, on the
  ## diagonal, mu times the sum of dN/dx_i dN/dx_i'.
  K = zeros (0, 8);
  for p = 0:2
    for q = 0:2
      if (p == q)
        for i = 0:2
          K(end+1, :) = [8*p 8*q 8*(1+i) 8*(1+i) 4+2*(i != p) 0 8 0];
        endfor
      else
        K(end+1, :) = [8*p 8*q 8*(1+p) 8*(1+q) 5 0 8 0];
        K(end+1, :) = [8*p 8*q 8*(1+q) 8*(1+p) 6 0 8 0];
      endif
    endfor
  endfor
  M = [8*(0:2)' 8*(0:2)' zeros(3, 4) 8*ones(3, 1) zeros(3, 1)];
  ec = struct ("N", a .* b .* c / 8, "Nr", rn .* b .* c / 8, "Ns", a .* sn .* c / 8,
               "Nt", a .* b .* tn / 8, "w", [r s t ones(8, 1)], "NDN", zeros (8, 32),
               "jdet", zeros (8, 1), "VectMap", int32 (1:24)');
  ec.MatrixIntegrationRule = {int32(K), int32(M)};
endfunction
