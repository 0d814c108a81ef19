## Calls vl_mk for a 3D solid with a fresh descriptor: MatDes code matdes, node block nodes
## (n x 3), constit column [rho; scale; law...], law option, and for loads and stresses the
## inputs 5 and 6 and the face flags (2F values: traction flags, then pressure flags).
## Stresses are returned as a 6 x n matrix.
function [a, b] = solid_call (name, matdes, nodes, constit, option, in5, in6, flags)
  e = solid_element (name);
  point = int32 ([0; 0; 0; 0; matdes; 0; 0; 0]);
  if (nargin > 7)
    point = [point; int32(flags(:))];
  endif
  if (matdes == 200)
    point(1) = 6 * e.n;
  endif
  integ = int32 ([0; 0; 3 * e.n; 0; 0; 0; 0; option]);
  args = {name, point, integ, constit(:) + 0, [nodes(:,1:3), (1:e.n)']};
  if (nargin > 5)
    args = [args, {in5(:) + 0, in6(:) + 0}];
  endif
  if (nargout > 1)
    [a, b] = vl_mk (args{:});
  else
    a = vl_mk (args{:});
  endif
  if (matdes == 200)
    a = reshape (a, 6, e.n);
  endif
endfunction
