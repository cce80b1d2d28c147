-- The runtime library of the Lua apps: what the generated recompute, bounds and draw code
-- calls. Appended to every exported app after its own program.

-- The words a generated text may hold for values that are not finite.
infinity = math.huge
indeterminate = 0 / 0

-- A power with the real root a negative base has when the exponent is a fraction with an odd
-- denominator (safePow(-8, 1/3) is -2); not a number where no real power exists.
function safePow(base, exponent)
    if base >= 0 or math.floor(exponent) == exponent then
        return base ^ exponent
    end
    for denominator = 3, 99, 2 do
        local numerator = exponent * denominator
        local whole = math.floor(numerator + 0.5)
        if math.abs(numerator - whole) < 1e-9 then
            local magnitude = (-base) ^ exponent
            if whole % 2 == 0 then return magnitude else return -magnitude end
        end
    end
    return 0 / 0
end

-- A point of the world or of the canvas.
function Point(x, y)
    return { x = x, y = y }
end

-- The value a fraction t of the way from a to b; points go coordinate by coordinate. With five
-- arguments, lerp(a0, a1, b0, b1, x) maps x from [a0, a1] onto [b0, b1] (b0 when a0 = a1).
function lerp(a, b, t, b1, x)
    if x ~= nil then
        if a == b then return t end
        return t + (b1 - t) * (x - a) / (b - a)
    end
    if type(a) == "table" then
        return Point(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t)
    end
    return a + (b - a) * t
end

-- The transform helper: x' = a*x + c*y + e, y' = b*x + d*y + f.
function TransformMatrix(a, b, c, d, e, f)
    local m = { a = a, b = b, c = c, d = d, e = e, f = f }
    function m:apply(x, y)
        return Point(self.a * x + self.c * y + self.e, self.b * x + self.d * y + self.f)
    end
    return m
end

-- The world box: the extent of everything the app draws, grown by wrld:extend.
function WorldBox()
    local box = { minX = math.huge, minY = math.huge, maxX = -math.huge, maxY = -math.huge }
    function box:extend(x, y)
        if x ~= x or y ~= y or x == math.huge or x == -math.huge or y == math.huge or y == -math.huge then
            return
        end
        self.minX = math.min(self.minX, x); self.maxX = math.max(self.maxX, x)
        self.minY = math.min(self.minY, y); self.maxY = math.max(self.maxY, y)
    end
    function box:isEmpty()
        return self.minX > self.maxX
    end
    return box
end

-- Whether both coordinates are numbers a context can draw at.
function finitePoint(x, y)
    return x == x and y == y and x ~= math.huge and x ~= -math.huge and y ~= math.huge and y ~= -math.huge
end

-- A point's dot: a disc of the size (scaled to pixels) at the world point, a ring round it when
-- the user can drag the point; colours are tables of three numbers. A point that is not finite
-- is not drawn.
function drawPoint(TranMat, ctx, x, y, size, colour, draggable)
    if not finitePoint(x, y) then
        return
    end
    local p = TranMat:apply(x, y)
    local r = 2 * size + 1
    ctx:setColorRGB(colour[1], colour[2], colour[3])
    ctx:fillArc(p.x - r, p.y - r, 2 * r, 2 * r, 0, 360)
    if draggable then
        ctx:drawArc(p.x - r - 2, p.y - r - 2, 2 * r + 4, 2 * r + 4, 0, 360)
    end
end

-- A point's label, up and to the right of its dot.
function drawString(wrld, TranMat, ctx, x, y, text, size, colour)
    if not finitePoint(x, y) then
        return
    end
    local p = TranMat:apply(x, y)
    ctx:setColorRGB(colour[1], colour[2], colour[3])
    ctx:drawString(text, p.x + 2 * size + 2, p.y - 2 * size - 2)
end

-- Curves, function graphs and paths ---------------------------------------------------------

-- The samples a curve or a function graph is drawn and bounded with: a fixed count, so that
-- sampling always ends, whatever the range.
curveSampleCount = 200

local function finiteNumber(v)
    return type(v) == "number" and v == v and v ~= math.huge and v ~= -math.huge
end

-- Calls visit(x, y) for the samples of (fx(t), fy(t)) from t0 to t1; nothing when an end is
-- not a finite number (a range the app could not compute).
local function sampleCurve(fx, fy, t0, t1, visit)
    if not finiteNumber(t0) or not finiteNumber(t1) then
        return
    end
    for i = 0, curveSampleCount do
        local t = lerp(0, curveSampleCount, t0, t1, i)
        visit(fx(t), fy(t))
    end
end

local function identity(x)
    return x
end

-- Draws the samples as lines between neighbours, broken where a sample is not finite.
local function strokeSamples(TranMat, ctx, sample, colour, width)
    ctx:setColorRGB(colour[1], colour[2], colour[3])
    local previous = nil
    sample(function(x, y)
        if not finitePoint(x, y) then
            previous = nil
            return
        end
        local p = TranMat:apply(x, y)
        if previous then
            ctx:drawLine(previous.x, previous.y, p.x, p.y)
        end
        previous = p
    end)
end

-- A parametric curve (fx(t), fy(t)) for t from t0 to t1; the width and the style word are the
-- host's to honour.
function drawCurve(TranMat, ctx, fx, fy, t0, t1, colour, width, style)
    strokeSamples(TranMat, ctx, function(visit) sampleCurve(fx, fy, t0, t1, visit) end, colour, width)
end

-- The graph of y = fy(x) from x0 to x1; the range 0, 0 stands for the world box's width.
function drawFunction(wrld, TranMat, ctx, fy, x0, x1, colour, width, style)
    if x0 == 0 and x1 == 0 then
        if not wrld or wrld:isEmpty() then
            return
        end
        x0, x1 = wrld.minX, wrld.maxX
    end
    strokeSamples(TranMat, ctx, function(visit) sampleCurve(identity, fy, x0, x1, visit) end, colour, width)
end

-- The world box grown by the samples (extend leaves out what is not finite).
function addCurveBounds(wrld, fx, fy, t0, t1)
    sampleCurve(fx, fy, t0, t1, function(x, y) wrld:extend(x, y) end)
end

function addFunctionBounds(wrld, fy, x0, x1)
    sampleCurve(identity, fy, x0, x1, function(x, y) wrld:extend(x, y) end)
end

-- The drawing context the app's draw code receives: the host's context with the path methods
-- of arcs and polygons added. The stroke and fill are set before the path; each line is
-- drawn as the path reaches it, and clearFill fills the outline built since the path began
-- (then draws its lines again over the fill) and ends the fill. Missing or non-finite points
-- are passed over. Everything else is the host's.
function PathContext(host)
    local path = { stroke = { 0, 0, 0 }, width = 1, style = "smooth", points = {} }
    local ctx = setmetatable({}, { __index = function(t, name)
        local method = host[name]
        if type(method) ~= "function" then
            return method
        end
        return function(self, ...) return method(host, ...) end
    end })

    local function reach(TranMat, p, draw)
        if type(p) ~= "table" or not finitePoint(p.x, p.y) then
            return
        end
        local q = TranMat:apply(p.x, p.y)
        if draw and path.current then
            host:setColorRGB(path.stroke[1], path.stroke[2], path.stroke[3])
            host:drawLine(path.current.x, path.current.y, q.x, q.y)
        end
        path.current = q
        path.points[#path.points + 1] = q
    end

    function ctx:submitFill(colour)
        path.fill = colour
    end
    function ctx:submitStroke(colour, width, style)
        path.stroke, path.width, path.style = colour, width, style
    end
    function ctx:submitBeginPath()
        path.current = nil
        path.points = {}
    end
    function ctx:submitMoveTo(TranMat, p)
        reach(TranMat, p, false)
    end
    function ctx:submitLineTo(TranMat, p)
        reach(TranMat, p, true)
    end
    function ctx:submitPolyLine(TranMat, points)
        for i = 1, #points do
            reach(TranMat, points[i], true)
        end
    end
    function ctx:submitPolyLineReverse(TranMat, points)
        for i = #points, 1, -1 do
            reach(TranMat, points[i], true)
        end
    end
    function ctx:clearFill()
        local points = path.points
        if path.fill and #points >= 3 then
            local xs, ys = {}, {}
            for i = 1, #points do
                xs[i], ys[i] = points[i].x, points[i].y
            end
            host:setColorRGB(path.fill[1], path.fill[2], path.fill[3])
            host:fillPolygon(xs, ys, #points)
            host:setColorRGB(path.stroke[1], path.stroke[2], path.stroke[3])
            for i = 2, #points do
                host:drawLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y)
            end
        end
        path.fill = nil
    end
    return ctx
end
