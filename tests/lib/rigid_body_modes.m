## The six rigid-body modes (three translations, three small rotations about the origin) of a
## node block (one row per node, x y z), as columns of DOF values ordered node by node.
function R = rigid_body_modes (nodes)
  n = rows (nodes);
  R = zeros (3 * n, 6);
  for c = 1:3
    R(c:3:end, c) = 1;
  endfor
  x = nodes(:,1); y = nodes(:,2); z = nodes(:,3);
  R(:,4) = reshape ([zeros(n, 1), -z, y]', [], 1);
  R(:,5) = reshape ([z, zeros(n, 1), -x]', [], 1);
  R(:,6) = reshape ([-y, x, zeros(n, 1)]', [], 1);
endfunction
