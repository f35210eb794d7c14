extends Spatial
# The arena of BM_ArenaStep/N (benchmarks/ArenaStepBench.cpp) in Godot 3, written as a Godot
# developer would write it: nine crafts circling over N boxes 2 m apart in five sizes, one in fifty
# driving up and down a short path. A craft's footprint is an Area with a sphere; every physics
# frame it looks at the bodies the Area holds and pulls in those that lie wholly under it (the same
# footprint rule as PlayerView::IsOverlapped); a pull takes 0.3 s, and a swallowed box comes back
# where it started 2 s later. The swallowed points per frame are printed beside the time so that
# the two sides can be seen to do the same work.
#
# Settings come from the environment (the command line belongs to Godot):
#   ARENA_N       boxes (2000)
#   ARENA_WARMUP  frames before the timed ones (300, as the benchmark's warm-up)
#   ARENA_FRAMES  timed frames (1000)
# Run with --fixed-fps 50 so that every frame is 0.02 s. Prints one line and quits:
#   peer n=2000 frames=1000 ms_per_frame=… points_per_frame=… points=… warm_up_points=… physics=… steps=…

const SPACING = 2.0
const CRAFTS = 9
const CRAFT_SCALE = 2.5
const CRAFT_RADIUS = 0.5        # the footprint sphere's local radius, scaled with the craft
const HEAD_HEIGHT = 1.0         # local height of the point pulled things fly to
const CIRCLE_RADIUS = 6.0
const CIRCLE_SPEED = 0.4        # radians per second
const PULL_SECONDS = 0.3
const RETURN_SECONDS = 2.0
const PATH_SPEED = 1.0          # metres per second
const SAME_POINT_SQ = 9.9999994e-11
# A shape pulled down to nothing keeps this much scale: a zero basis cannot be inverted.
const MIN_SCALE = 1e-4
const GRAVITY = Vector3(0, -9.81, 0)
const ITEM_LAYER = 1            # boxes: met by the footprints only, never by one another
const CRAFT_LAYER = 2

var n = 2000
var warm_up = 300
var frames = 1000

# ---- boxes, by index ----
var bodies = []          # StaticBody, or KinematicBody for a path follower
var shapes = []          # each body's CollisionShape; disabled while the box is away
var index_of = {}        # body -> index
var tier = []
var active = []
var start_xform = []     # where the box returns to
var tier_box = []        # local AABB of each tier's box
var tier_lists = [[], [], [], [], []]   # what a bot would aim at, as ItemController keeps it
var points_of = []

# ---- pulls ----
var pulling = []         # boxes with a pull on them, in the order asked
var pull_by = []         # craft pulling the box, or -1
var pull_committed = []
var pull_t = []
var pull_from = []
var pull_scale = []

# ---- returns ----
var away = []            # boxes swallowed and waiting to return, in the order they left
var away_t = []

# ---- a let-go box falls as a body with gravity does (the benchmark's field has no ground) ----
var falling = []
var fall_v = []

# ---- path followers ----
var path_box = []        # box index of each path follower
var path_points = []     # its two waypoint nodes
var path_current = []
var path_slot = []       # by box: its path follower, or -1

# ---- crafts ----
var crafts = []          # Area
var heads = []           # Spatial
var craft_items = []     # the boxes each craft has asked for, as PlayerView::itemList
var score = []
var fill = []
var angle = []
var centre = []
const SPHERE_BOX = AABB(Vector3(-CRAFT_RADIUS, -CRAFT_RADIUS, -CRAFT_RADIUS),
		Vector3(2 * CRAFT_RADIUS, 2 * CRAFT_RADIUS, 2 * CRAFT_RADIUS))

var frame = 0
var physics_steps = 0
var t0 = 0
var points0 = 0
var steps0 = 0


func _ready():
	n = _setting("ARENA_N", n)
	warm_up = _setting("ARENA_WARMUP", warm_up)
	frames = _setting("ARENA_FRAMES", frames)
	_build()


# A positive whole number from the environment, else the default (and a note on stderr).
func _setting(name, fallback):
	var text = OS.get_environment(name)
	if text == "":
		return fallback
	if not text.is_valid_integer() or int(text) < 1:
		printerr("arena: %s=%s is not a positive whole number; using %d" % [name, text, fallback])
		return fallback
	return int(text)


func _build():
	var shape_of_tier = []
	for t in range(5):
		var size = 0.4 + 0.1 * t
		var box = BoxShape.new()
		box.extents = Vector3(size, size, size) * 0.5
		shape_of_tier.append(box)
		tier_box.append(AABB(-box.extents, box.extents * 2))

	var field = Spatial.new()
	field.name = "Field"
	add_child(field)
	var waypoints = Spatial.new()
	waypoints.name = "Waypoints"
	add_child(waypoints)

	var side = int(ceil(sqrt(float(n))))
	for i in range(n):
		var t = i % 5
		var size = 0.4 + 0.1 * t
		var at = Vector3((i % side - side / 2) * SPACING, size * 0.5, (i / side - side / 2) * SPACING)
		var on_path = i % 50 == 0
		var body = KinematicBody.new() if on_path else StaticBody.new()
		body.collision_layer = ITEM_LAYER
		body.collision_mask = 0
		body.translation = at
		var shape = CollisionShape.new()
		shape.shape = shape_of_tier[t]
		body.add_child(shape)
		field.add_child(body)

		index_of[body] = i
		bodies.append(body)
		shapes.append(shape)
		tier.append(t)
		active.append(true)
		start_xform.append(body.global_transform)
		tier_lists[t].append(body)
		points_of.append(1 + t)
		pull_by.append(-1)
		pull_committed.append(false)
		pull_t.append(0.0)
		pull_from.append(at)
		pull_scale.append(Vector3.ONE)
		away_t.append(0.0)
		fall_v.append(Vector3.ZERO)
		path_slot.append(path_box.size() if on_path else -1)

		if on_path:
			var ends = []
			for dz in [0.0, 1.0]:
				var w = Position3D.new()
				w.translation = at + Vector3(0, 0, dz)
				waypoints.add_child(w)
				ends.append(w)
			path_box.append(i)
			path_points.append(ends)
			path_current.append(0)

	# Nine crafts of one size (none can swallow another) on circles spread over the field.
	var extent = side * SPACING * 0.5
	for c in range(CRAFTS):
		var craft = Area.new()
		craft.collision_layer = CRAFT_LAYER
		craft.collision_mask = ITEM_LAYER | CRAFT_LAYER
		craft.monitoring = true
		craft.monitorable = true
		craft.scale = Vector3(CRAFT_SCALE, CRAFT_SCALE, CRAFT_SCALE)
		var footprint = CollisionShape.new()
		var sphere = SphereShape.new()
		sphere.radius = CRAFT_RADIUS
		footprint.shape = sphere
		craft.add_child(footprint)
		var head = Position3D.new()
		head.translation = Vector3(0, HEAD_HEIGHT, 0)
		craft.add_child(head)
		add_child(craft)
		craft.connect("body_exited", self, "_on_craft_body_exited", [c])

		crafts.append(craft)
		heads.append(head)
		craft_items.append([])
		score.append(0)
		fill.append(0.0)
		angle.append(c * 0.7)
		centre.append(Vector3(((c % 3) - 1) * extent * 0.6, 0, ((c / 3) - 1) * extent * 0.6))
		_place_craft(c)


func _place_craft(c):
	crafts[c].translation = centre[c] + Vector3(CIRCLE_RADIUS * cos(angle[c]), 0, CIRCLE_RADIUS * sin(angle[c]))


# ---- the footprint rule ----

# `i` lies wholly under craft `c`: its world box is strictly narrower on x and z and its centre lies
# within half the width difference (horizontal distance; height is ignored).
func _fits(c, i):
	var a = crafts[c].global_transform.xform(SPHERE_BOX)
	var b = bodies[i].global_transform.xform(tier_box[tier[i]])
	var ac = a.position + a.size * 0.5
	var bc = b.position + b.size * 0.5
	var dx = ac.x - bc.x
	var dz = ac.z - bc.z
	var d = sqrt(dx * dx + dz * dz)
	if not (a.size.x > b.size.x):
		return false
	if not (a.size.z > b.size.z):
		return false
	if not (abs(a.size.x - b.size.x) * 0.5 >= d):
		return false
	return abs(a.size.z - b.size.z) * 0.5 >= d


# ---- physics frame: pulls, falls, then what each footprint holds ----

func _physics_process(delta):
	physics_steps += 1
	var k = 0
	while k < pulling.size():
		var i = pulling[k]
		if not pull_committed[i]:
			pull_committed[i] = true
			pull_from[i] = bodies[i].translation
			pull_scale[i] = bodies[i].scale
			_swallowed(pull_by[i], i)
		if pull_t[i] < 1.0:
			pull_t[i] += delta / PULL_SECONDS
			var t = clamp(pull_t[i], 0.0, 1.0)
			var body = bodies[i]
			var target = heads[pull_by[i]].global_transform.origin
			body.translation = pull_from[i] + (target - pull_from[i]) * t
			body.scale = pull_scale[i] * max(1.0 - t, MIN_SCALE)
			k += 1
		else:
			_put_away(i)
			pulling.remove(k)

	for i in falling:
		fall_v[i] += GRAVITY * delta
		bodies[i].translation += fall_v[i] * delta

	for c in range(CRAFTS):
		for body in crafts[c].get_overlapping_bodies():
			var i = index_of[body]
			# A box put away this step is out of the world already; the Area notices next step.
			if active[i]:
				_stay(c, i)
		for other in crafts[c].get_overlapping_areas():
			# Another craft is swallowed only by a bigger one; all nine share one size.
			if other.scale.x < crafts[c].scale.x:
				printerr("arena: a smaller craft met a bigger one; this arena never has one")


func _stay(c, i):
	var list = craft_items[c]
	var at = list.find(i)
	var fits = _fits(c, i)
	if at >= 0 and not fits:
		_cancel(i)
		list.remove(at)
	elif at < 0 and fits:
		_suck(i, c)
		# Listed even when another craft pulls it already: a craft asks once while it fits.
		list.append(i)


func _suck(i, c):
	if pull_by[i] >= 0:
		return
	pull_by[i] = c
	pull_committed[i] = false
	pull_t[i] = 0.0
	pulling.append(i)
	falling.erase(i)


func _cancel(i):
	if pull_by[i] < 0 or pull_committed[i]:
		return
	pulling.erase(i)
	pull_by[i] = -1
	if not falling.has(i):
		falling.append(i)


func _swallowed(c, i):
	tier_lists[tier[i]].erase(bodies[i])
	score[c] += points_of[i]
	fill[c] += points_of[i] / 100.0
	if fill[c] >= 1.0:
		fill[c] = 0.0   # the craft does not grow here: the arena stays alike from frame to frame


func _put_away(i):
	var c = pull_by[i]
	shapes[i].disabled = true
	active[i] = false
	while craft_items[c].has(i):
		craft_items[c].erase(i)
	pull_by[i] = -1
	away.append(i)
	away_t[i] = 0.0


func _on_craft_body_exited(_body, c):
	_check_items(c)


# ---- idle frame: returns, path followers, crafts ----

func _process(delta):
	var k = 0
	while k < away.size():
		var i = away[k]
		if away_t[i] >= 1.0:
			_return(i)
			away.remove(k)
		else:
			away_t[i] += delta / RETURN_SECONDS
			k += 1

	for p in range(path_box.size()):
		if active[path_box[p]]:
			_follow(p, delta)

	for c in range(CRAFTS):
		_check_items(c)
		angle[c] += CIRCLE_SPEED * delta
		_place_craft(c)

	frame += 1
	if frame == warm_up:
		points0 = _points()
		steps0 = physics_steps
		t0 = OS.get_ticks_usec()
	elif frame == warm_up + frames:
		var ms = (OS.get_ticks_usec() - t0) / 1000.0 / frames
		var points = _points() - points0
		print("peer n=%d frames=%d ms_per_frame=%.6f points_per_frame=%.6f points=%d warm_up_points=%d physics=%s steps=%d" % [
				n, frames, ms, float(points) / frames, points, points0, PhysicsServer.get_class(), physics_steps - steps0])
		get_tree().quit()


func _points():
	var sum = 0
	for s in score:
		sum += s
	return sum


func _return(i):
	var body = bodies[i]
	falling.erase(i)
	fall_v[i] = Vector3.ZERO
	body.global_transform = start_xform[i]
	if tier[i] == 0:
		tier_lists[0].append(body)
	shapes[i].disabled = false
	active[i] = true
	if path_slot[i] >= 0:
		path_current[path_slot[i]] = 0


# Drops every listed box that no longer fits the craft (a slot freed by a removal is looked at
# again on the next walk, as the craft's own walk does).
func _check_items(c):
	var list = craft_items[c]
	var k = 0
	while k < list.size():
		var i = list[k]
		if not _fits(c, i):
			_cancel(i)
			list.remove(k)
		k += 1


# One step along the path at a steady speed, facing the waypoint it heads for.
func _follow(p, delta):
	var body = bodies[path_box[p]]
	var target = path_points[p][path_current[p]].global_transform.origin
	var position = body.translation
	var to_target = target - position
	var dist_sq = to_target.length_squared()
	if dist_sq < SAME_POINT_SQ:
		path_current[p] = (path_current[p] + 1) % 2
		return
	var step = PATH_SPEED * delta
	var dist = sqrt(dist_sq)
	var next = target if dist <= step else position + to_target / dist * step
	body.translation = next
	if (target - next).length_squared() >= SAME_POINT_SQ:
		body.look_at(target, Vector3.UP)
