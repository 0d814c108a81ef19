## Area and outward unit normal of the flat face f of a 3D solid (solid_element e, node block
## nodes), from the face's corners; outward is away from the element's centroid.
function [area, normal] = solid_face_area (e, nodes, f)
  face = e.faces{f};
  if (numel (face) == 3 || numel (face) == 6)
    c = nodes(face(1:3),:);
    v = cross (c(2,:) - c(1,:), c(3,:) - c(1,:)) / 2;
  else
    c = nodes(face(1:4),:);
    v = cross (c(3,:) - c(1,:), c(4,:) - c(2,:)) / 2;
  endif
  area = norm (v);
  normal = v / area;
  if (dot (normal, mean (c, 1) - mean (nodes(1:e.corners,:), 1)) < 0)
    normal = -normal;
  endif
endfunction
