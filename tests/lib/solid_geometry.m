## Node coordinates (n x 3) of a 3D solid of the given kind, with its exact volume:
## "reference"  the reference element;
## "skewed"     hexahedra and prisms tapered along z into a frustum, mid-side nodes moved to
##              0.4 of their straight edges, then a general affine map: the region is known
##              (flat faces, volume in closed form) while the element map is not affine;
## "perturbed"  "skewed" with every node moved by up to 0.04 (volume NaN).
function [nodes, volume] = solid_geometry (name, kind)
  e = solid_element (name);
  nodes = e.nodes;
  volume = e.volume;
  if (strcmp (kind, "reference"))
    return;
  endif
  x = nodes(1:e.corners,:);
  if (e.corners != 4)
    ## scale the cross-sections by 1 - tau z about their centroid
    tau = 0.4;
    c = mean (x(x(:,3) == 0, 1:2), 1);
    x(:,1:2) = c + (x(:,1:2) - c) .* (1 - tau * x(:,3));
    volume *= 1 - tau + tau^2/3;
  endif
  if (! isempty (e.edges))
    x = [x; 0.6 * x(e.edges(:,1),:) + 0.4 * x(e.edges(:,2),:)];
  endif
  A = [1.1 0.3 -0.2; 0.1 0.9 0.25; -0.15 0.2 1.2];
  nodes = x * A' + [0.5 -1 2];
  volume *= det (A);
  if (strcmp (kind, "perturbed"))
    nodes += 0.04 * sin (7 * (1:rows (nodes))' + [0 2 4]);
    volume = NaN;
  endif
endfunction
