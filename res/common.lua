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

-- The calls each trace's context kept, by context (weak: a context let go takes its calls).
local auxiliaryCalls = setmetatable({}, { __mode = "k" })
local unpackCall = table.unpack or unpack

-- A colour component faded toward the white of the canvas by the opacity: the hosts draw
-- no transparency.
local function fadeComponent(component, opacity)
    if type(component) ~= "number" then
        return component
    end
    return math.floor(255 - (255 - component) * opacity + 0.5)
end

-- The drawing context the app's draw code receives: the host's context with the path methods
-- of arcs and polygons added, and the auxiliary contexts of traces: createAuxiliaryContext
-- gives a context that keeps every call made on it, which drawAuxiliaryContext then makes on
-- this context's host, the colours faded by the trace's opacity. The stroke and fill are set before the path; each line is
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
    function ctx:createAuxiliaryContext()
        local calls = {}
        local recorder = setmetatable({}, { __index = function(t, name)
            return function(self, ...)
                calls[#calls + 1] = { name = name, n = select("#", ...), ... }
            end
        end })
        local aux = PathContext(recorder)
        auxiliaryCalls[aux] = calls
        return aux
    end
    function ctx:drawAuxiliaryContext(aux, opacity)
        local calls = auxiliaryCalls[aux]
        if not calls then
            return
        end
        auxiliaryCalls[aux] = nil
        if type(opacity) ~= "number" or opacity ~= opacity then
            opacity = 1
        end
        opacity = math.max(0, math.min(1, opacity))
        for i = 1, #calls do
            local call = calls[i]
            local method = host[call.name]
            if type(method) == "function" then
                if call.name == "setColorRGB" then
                    method(host, fadeComponent(call[1], opacity), fadeComponent(call[2], opacity),
                           fadeComponent(call[3], opacity))
                else
                    method(host, unpackCall(call, 1, call.n))
                end
            end
        end
    end
    return ctx
end

-- Lines, circles and conics. Every value comes from the app's own computation and may be
-- undefined (not a number), infinite or degenerate: such a shape draws nothing, or what of it
-- can be drawn, and every loop below has a fixed bound. The context draws in pixels: colours
-- through setColorRGB, pens through setLineWidth and setLineStyle (the style words "smooth",
-- "dotted", "dashed"), and drawLine, fillPolygon (a flat list x1, y1, x2, y2, ...), drawArc
-- and fillArc.

-- Whether every argument is a finite number.
function finiteValues(...)
    local values = {...}
    for i = 1, select('#', ...) do
        local v = values[i]
        if type(v) ~= "number" or v ~= v or v == math.huge or v == -math.huge then
            return false
        end
    end
    return true
end

-- Pixels per world unit under the transform.
function worldScale(TranMat)
    return math.sqrt(math.abs(TranMat.a * TranMat.d - TranMat.b * TranMat.c))
end

-- The world rectangle a line or an open curve is drawn across: the world box grown by half its
-- size on every side, so that the ends lie outside what the app shows; nil for an empty box.
function drawingBox(wrld)
    if not wrld or wrld:isEmpty() then
        return nil
    end
    local grow = math.max((wrld.maxX - wrld.minX) / 2, (wrld.maxY - wrld.minY) / 2, 1)
    return { minX = wrld.minX - grow, maxX = wrld.maxX + grow, minY = wrld.minY - grow, maxY = wrld.maxY + grow }
end

-- The piece of the line a x + b y + c = 0 across the box: two world points, or nil.
function lineAcross(a, b, c, box)
    if not box or not finiteValues(a, b, c) or (a == 0 and b == 0) then
        return nil
    end
    if math.abs(b) >= math.abs(a) then
        return Point(box.minX, -(a * box.minX + c) / b), Point(box.maxX, -(a * box.maxX + c) / b)
    end
    return Point(-(b * box.minY + c) / a, box.minY), Point(-(b * box.maxY + c) / a, box.maxY)
end

local function usePen(ctx, colour, width, style)
    ctx:setColorRGB(colour[1], colour[2], colour[3])
    ctx:setLineWidth(width)
    ctx:setLineStyle(style or "smooth")
end

-- A filled arrowhead at the pixel point `to`, pointing away from `from`.
local function drawArrowHead(ctx, from, to, width)
    local dx, dy = to.x - from.x, to.y - from.y
    local length = math.sqrt(dx * dx + dy * dy)
    if not (length > 1e-9) then
        return
    end
    local size = 6 + 2 * math.max(width, 1)
    local ux, uy = dx / length, dy / length
    ctx:fillPolygon({ to.x, to.y,
                      to.x - size * ux + size * 0.4 * uy, to.y - size * uy - size * 0.4 * ux,
                      to.x - size * ux - size * 0.4 * uy, to.y - size * uy + size * 0.4 * ux })
end

-- A segment from (x1, y1) to (x2, y2). Arrow codes: 0 none, 1 at the start, 2 at the end (a
-- vector), 3 at both ends.
function drawLine(TranMat, ctx, x1, y1, x2, y2, colour, width, arrow, style)
    if not finiteValues(x1, y1, x2, y2) then
        return
    end
    local a, b = TranMat:apply(x1, y1), TranMat:apply(x2, y2)
    usePen(ctx, colour, width, style)
    ctx:drawLine(a.x, a.y, b.x, b.y)
    if arrow == 2 or arrow == 3 then drawArrowHead(ctx, a, b, width) end
    if arrow == 1 or arrow == 3 then drawArrowHead(ctx, b, a, width) end
end

-- The line a x + b y + c = 0 across everything the app shows.
function drawInfiniteLine(wrld, TranMat, ctx, a, b, c, colour, width, style)
    local p, q = lineAcross(a, b, c, drawingBox(wrld))
    if p then
        drawLine(TranMat, ctx, p.x, p.y, q.x, q.y, colour, width, 0, style)
    end
end

-- Grows the world so that the line a x + b y + c = 0 shows: by the line's point nearest the
-- box's centre, or nearest the origin while the box is empty.
function iLineExtend(wrld, a, b, c)
    if not finiteValues(a, b, c) or (a == 0 and b == 0) then
        return
    end
    local cx, cy = 0, 0
    if not wrld:isEmpty() then
        cx, cy = (wrld.minX + wrld.maxX) / 2, (wrld.minY + wrld.maxY) / 2
    end
    local t = (a * cx + b * cy + c) / (a * a + b * b)
    wrld:extend(cx - a * t, cy - b * t)
end

-- A tick step of 1, 2 or 5 times a power of ten near a tenth of the span.
local function niceStep(span)
    local raw = span / 10
    local power = 10 ^ math.floor(math.log(raw) / math.log(10))
    local ratio = raw / power
    if ratio < 1.5 then return power elseif ratio < 3.5 then return 2 * power
    elseif ratio < 7.5 then return 5 * power end
    return 10 * power
end

local function numberText(value)
    local text = string.format("%.12g", value)
    if text == "-0" then text = "0" end
    return text
end

-- A tick's label: units 0 decimal, 1 degrees, 2 radians as fractions of pi, 3 radians as
-- decimal multiples of pi (the value is then the multiple).
function axisLabel(value, units)
    if units == 1 then return numberText(value) .. "\194\176" end
    if value == 0 then return "0" end
    if units == 3 then return numberText(value) .. "\207\128" end
    if units == 2 then
        for d = 1, 12 do
            local n = math.floor(value * d + 0.5)
            if math.abs(value * d - n) < 1e-9 then
                local numerator = n == 1 and "" or (n == -1 and "-" or tostring(n))
                return numerator .. "\207\128" .. (d == 1 and "" or "/" .. d)
            end
        end
        return numberText(value) .. "\207\128"
    end
    return numberText(value)
end

-- A coordinate axis: the line a x + b y + c = 0 (y = 0 for kind 0, x = 0 for kind 1) with
-- ticks and, when labels is 1, their values in the units' form.
function drawAxis(wrld, TranMat, InvTranMat, ctx, a, b, c, colour, width, kind, units, labels, textColour)
    local box = drawingBox(wrld)
    local p, q = lineAcross(a, b, c, box)
    if not p then
        return
    end
    drawLine(TranMat, ctx, p.x, p.y, q.x, q.y, colour, width, 0)
    if kind ~= 0 and kind ~= 1 then
        return
    end
    local low, high = box.minX, box.maxX
    if kind == 1 then low, high = box.minY, box.maxY end
    local unit = 1
    if units == 2 or units == 3 then unit = math.pi end
    local step = niceStep((high - low) / unit / 2)
    if not finiteValues(step) or not (step > 0) then
        return
    end
    local first, last = math.ceil(low / unit / step), math.floor(high / unit / step)
    if not finiteValues(first, last) or last - first > 1000 then
        return
    end
    for i = first, last do
        local multiple = i * step
        local at = multiple * unit
        local t
        if kind == 0 then t = TranMat:apply(at, 0) else t = TranMat:apply(0, at) end
        ctx:setColorRGB(colour[1], colour[2], colour[3])
        if kind == 0 then ctx:drawLine(t.x, t.y - 3, t.x, t.y + 3) else ctx:drawLine(t.x - 3, t.y, t.x + 3, t.y) end
        if labels == 1 and i ~= 0 then
            ctx:setColorRGB(textColour[1], textColour[2], textColour[3])
            if kind == 0 then
                ctx:drawString(axisLabel(multiple, units), t.x - 4, t.y + 14)
            else
                ctx:drawString(axisLabel(multiple, units), t.x + 6, t.y + 4)
            end
        end
    end
end

-- A circle of centre (x, y) and radius r in world units: its inside in the fill colour when
-- fill is true, then its outline. A zero radius draws nothing; a negative one is its size.
function drawCircle(TranMat, ctx, x, y, r, fill, colour, fillColour, width, style)
    if not finiteValues(x, y, r) or r == 0 then
        return
    end
    local p = TranMat:apply(x, y)
    local radius = math.abs(r) * worldScale(TranMat)
    if not finiteValues(p.x, p.y, radius) or radius == 0 then
        return
    end
    if fill then
        ctx:setColorRGB(fillColour[1], fillColour[2], fillColour[3])
        ctx:fillArc(p.x - radius, p.y - radius, 2 * radius, 2 * radius, 0, 360)
    end
    usePen(ctx, colour, width, style)
    ctx:drawArc(p.x - radius, p.y - radius, 2 * radius, 2 * radius, 0, 360)
end

local atan2 = math.atan2 or math.atan

-- The pieces of the conic A x^2 + B y^2 + 2 C x y + 2 D x + 2 E y + F = 0 that lie in or near
-- the box, as lists of world points (as common.js finds them): an ellipse one closed piece, a
-- hyperbola two, a parabola one, a line pair or parallel lines two straight pieces, a single
-- line one; an empty conic, a single point or coefficients that are not finite none.
function conicPieces(A, B, C, D, E, F, box)
    local pieces = {}
    if not finiteValues(A, B, C, D, E, F) then
        return pieces
    end
    local scale = math.max(math.abs(A), math.abs(B), math.abs(C), math.abs(D), math.abs(E), math.abs(F))
    if not (scale > 0) then
        return pieces
    end
    A, B, C, D, E, F = A / scale, B / scale, C / scale, D / scale, E / scale, F / scale
    local reach = 10
    if box then
        local bx, by = (box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2
        reach = math.sqrt(bx * bx + by * by) +
                math.sqrt((box.maxX - box.minX) ^ 2 + (box.maxY - box.minY) ^ 2) / 2
    end
    local angle = 0.5 * atan2(2 * C, A - B)
    local cs, sn = math.cos(angle), math.sin(angle)
    local a2 = A * cs * cs + 2 * C * sn * cs + B * sn * sn
    local b2 = A * sn * sn - 2 * C * sn * cs + B * cs * cs
    local d2 = D * cs + E * sn
    local e2 = -D * sn + E * cs
    local function world(u, v) return Point(u * cs - v * sn, u * sn + v * cs) end
    local function straight(u0, v0, du, dv)
        local length = math.sqrt(du * du + dv * dv)
        local half = reach + math.sqrt(u0 * u0 + v0 * v0)
        pieces[#pieces + 1] = { closed = false, points = {
            world(u0 - du / length * half, v0 - dv / length * half),
            world(u0 + du / length * half, v0 + dv / length * half) } }
    end
    local function sampled(closed, count, from, to, at)
        local points = {}
        for i = 0, count do
            local u, v = at(from + (to - from) * i / count)
            points[#points + 1] = world(u, v)
        end
        pieces[#pieces + 1] = { closed = closed, points = points }
    end
    local tiny = 1e-10
    if math.abs(a2) <= tiny and math.abs(b2) <= tiny then
        if math.abs(d2) > tiny or math.abs(e2) > tiny then
            local n = 4 * (d2 * d2 + e2 * e2)
            straight(-2 * d2 * F / n, -2 * e2 * F / n, -e2, d2)
        end
        return pieces
    end
    if math.abs(a2) > tiny and math.abs(b2) > tiny then
        local u0, v0 = -d2 / a2, -e2 / b2
        local k = F - d2 * d2 / a2 - e2 * e2 / b2
        local sizeU, sizeV = -k / a2, -k / b2
        if a2 * b2 > 0 then
            if sizeU > tiny and sizeV > tiny then
                local p, q = math.sqrt(sizeU), math.sqrt(sizeV)
                sampled(true, 240, 0, 2 * math.pi, function(t) return u0 + p * math.cos(t), v0 + q * math.sin(t) end)
            end
            return pieces
        end
        if math.abs(k) <= tiny then
            local slope = math.sqrt(-a2 / b2)
            straight(u0, v0, 1, slope)
            straight(u0, v0, 1, -slope)
            return pieces
        end
        local alongU = sizeU > 0
        local pu, qv = math.sqrt(math.abs(sizeU)), math.sqrt(math.abs(sizeV))
        local far = (reach + math.sqrt(u0 * u0 + v0 * v0)) / math.min(pu, qv)
        local last = math.min(math.log(far + math.sqrt(far * far + 1)), 40)
        for _, side in ipairs({ 1, -1 }) do
            sampled(false, 200, -last, last, function(s)
                local ch, sh = (math.exp(s) + math.exp(-s)) / 2, (math.exp(s) - math.exp(-s)) / 2
                if alongU then return u0 + side * pu * ch, v0 + qv * sh end
                return u0 + pu * sh, v0 + side * qv * ch
            end)
        end
        return pieces
    end
    local swap = math.abs(a2) <= tiny
    local sq, lin, other = a2, d2, e2
    if swap then sq, lin, other = b2, e2, d2 end
    local function uv(s, w) if swap then return w, s end return s, w end
    if math.abs(other) <= tiny then
        local disc = lin * lin - sq * F
        if disc < 0 then
            return pieces
        end
        local roots = { (-lin + math.sqrt(disc)) / sq }
        if disc > 0 then roots[2] = (-lin - math.sqrt(disc)) / sq end
        for _, root in ipairs(roots) do
            local u, v = uv(root, 0)
            local du, dv = uv(0, 1)
            straight(u, v, du, dv)
        end
        return pieces
    end
    local vertex = -lin / sq
    local half = reach + math.abs(vertex)
    sampled(false, 400, vertex - half, vertex + half, function(s)
        return uv(s, -(sq * s * s + 2 * lin * s + F) / (2 * other))
    end)
    return pieces
end

-- A conic of the figure: its outline, as far as it shows.
function drawConic(wrld, TranMat, ctx, A, B, C, D, E, F, colour, width, style)
    local pieces = conicPieces(A, B, C, D, E, F, drawingBox(wrld))
    if #pieces == 0 then
        return
    end
    usePen(ctx, colour, width, style)
    for _, piece in ipairs(pieces) do
        local previous = nil
        local points = piece.points
        for j = 1, #points do
            local p = TranMat:apply(points[j].x, points[j].y)
            if finiteValues(p.x, p.y) then
                if previous then ctx:drawLine(previous.x, previous.y, p.x, p.y) end
                previous = p
            else
                previous = nil
            end
        end
        if piece.closed and previous then
            local p = TranMat:apply(points[1].x, points[1].y)
            if finiteValues(p.x, p.y) then ctx:drawLine(previous.x, previous.y, p.x, p.y) end
        end
    end
end

-- The app's life ------------------------------------------------------------------------------
--
-- The program before this library defines addControls, updateInputs, updateOutputs,
-- computeGeometry, setMinBounds, drawShapes and init, and the constants FIXED_ASPECT_RATIO,
-- FIXED_BOUNDS, BACKGROUND_COLOR and DELTA_MULTIPLIER. The host starts the app with startApp
-- (its canvas size and its drawing context), shows the controls of commonGlobal.controls,
-- tells the library of what its user does (onControlChanged, onControlPressed,
-- onDragHandleDragged) and calls paintApp with its context to draw. A full update takes the
-- world anew from setMinBounds; while a handle is dragged the world is kept, so the figure does
-- not jump under the pointer.

-- Typed function bodies are compiled in the app's own Lua; newer Lua has only load.
loadstring = loadstring or load

commonGlobal = { world = nil, screenBox = nil, canvas = nil, context = nil, world2Screen = nil,
                 screen2World = nil, controls = {} }

-- Pixels left free round the figure.
canvasMargin = 10

-- The inverse of a transform; the identity's inverse for one that has none.
function inverseTransform(m)
    local det = m.a * m.d - m.b * m.c
    if det == 0 or det ~= det then
        return TransformMatrix(1, 0, 0, 1, 0, 0)
    end
    return TransformMatrix(m.d / det, -m.b / det, -m.c / det, m.a / det,
                           (m.c * m.f - m.d * m.e) / det, (m.b * m.e - m.a * m.f) / det)
end

-- A screen position (x, y) in the world (or the other way round, with the other transform).
function transformCoord(m, x, y)
    return m:apply(x, y)
end

-- The world's box on the canvas: equal scales when the app keeps the figure's aspect ratio,
-- else each axis filling the canvas; the y axis points up.
function worldToScreen(box, width, height)
    local sx = (width - 2 * canvasMargin) / math.max(box.maxX - box.minX, 1e-12)
    local sy = (height - 2 * canvasMargin) / math.max(box.maxY - box.minY, 1e-12)
    if FIXED_ASPECT_RATIO == 1 then
        local s = math.min(sx, sy)
        local cx, cy = (box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2
        return TransformMatrix(s, 0, 0, -s, width / 2 - s * cx, height / 2 + s * cy)
    end
    return TransformMatrix(sx, 0, 0, -sy, canvasMargin - sx * box.minX, height - canvasMargin + sy * box.minY)
end

-- A box every figure can be shown in: an empty one becomes the unit square round the origin,
-- a flat one gets a height (or a width) of one.
function usableWorld(box)
    if box:isEmpty() then
        box:extend(-1, -1)
        box:extend(1, 1)
    end
    if box.maxX - box.minX < 1e-12 then
        box:extend(box.minX - 0.5, box.minY)
        box:extend(box.maxX + 0.5, box.maxY)
    end
    if box.maxY - box.minY < 1e-12 then
        box:extend(box.minX, box.minY - 0.5)
        box:extend(box.maxX, box.maxY + 0.5)
    end
    return box
end

-- Draws the figure on a host context, with the transforms of the last update.
function paintApp(gc)
    local canvas = commonGlobal.canvas
    if not gc or not canvas or not commonGlobal.world2Screen then
        return
    end
    gc:setColorRGB(BACKGROUND_COLOR[1], BACKGROUND_COLOR[2], BACKGROUND_COLOR[3])
    gc:fillRect(0, 0, canvas.width, canvas.height)
    drawShapes(commonGlobal.world2Screen, commonGlobal.screen2World, commonGlobal.world, PathContext(gc))
end

local function redraw()
    updateOutputs()
    if platform and platform.window and platform.window.invalidate then
        platform.window:invalidate()
    end
    paintApp(commonGlobal.context)
end

function doFullUpdate(world, screenBox, canvas, context, world2Screen, screen2World)
    updateInputs()
    computeGeometry()
    canvas = canvas or commonGlobal.canvas or { width = 400, height = 400 }
    world = WorldBox()
    setMinBounds(world)
    usableWorld(world)
    world2Screen = worldToScreen(world, canvas.width, canvas.height)
    commonGlobal.world = world
    commonGlobal.screenBox = { width = canvas.width, height = canvas.height }
    commonGlobal.canvas = canvas
    commonGlobal.world2Screen = world2Screen
    commonGlobal.screen2World = inverseTransform(world2Screen)
    redraw()
end

-- A move: the variables are set already (by an animation or a dragged handle); the figure,
-- the outputs and the drawing follow them, in the world of the last full update.
local function doMoveUpdate()
    if not commonGlobal.world2Screen then
        doFullUpdate(commonGlobal.world, commonGlobal.screenBox, commonGlobal.canvas, commonGlobal.context,
                     commonGlobal.world2Screen, commonGlobal.screen2World)
        return
    end
    computeGeometry()
    redraw()
end

-- After every animation tick.
function onAnimate()
    doMoveUpdate()
end

-- A handle's move callback has set its variables.
function onDragHandleMove()
    doMoveUpdate()
end

-- The controls ----------------------------------------------------------------------------
--
-- One control per entry of controlArray, by the entry's type: the entry itself, with the
-- objValue the host shows and edits (getText, getValue, setText) and its label. An entry of a
-- type this library does not know is left as it stands.

local function valueText(value)
    if type(value) == "number" then
        return numberText(value)
    end
    return tostring(value or "")
end

function TextValue(text)
    local box = { text = valueText(text) }
    function box:getText() return self.text end
    function box:setText(t) self.text = valueText(t) end
    function box:getValue() return tonumber(self.text) end
    return box
end

controlBuilders = {
    textInput = function(entry) entry.objValue = TextValue(entry.value) end,
    functionTextInput = function(entry) entry.objValue = TextValue(entry.value) end,
    output = function(entry) entry.objValue = TextValue(entry.value) end,
    buttonControlledOutput = function(entry)
        entry.objValue = TextValue(entry.value)
        entry.outputVisible = entry.outputVisible or false
        function entry:press() self.outputVisible = not self.outputVisible end
    end,
    randomButton = function(entry)
        entry.label = entry.label or "\226\134\187"
        function entry:press() init() end
    end,
    dragHandle = function(entry)
        function entry:setPos(sx, sy) self.sx, self.sy = sx, sy end
    end,
    slider = function(entry)
        entry.objValue = SliderValue(entry.value, entry.min, entry.max)
        entry.playing = false
        function entry:press()
            if self.playing then stopSlider(self) else playSlider(self) end
        end
    end,
}

-- A slider's thumb: the value the host shows and the user moves (setValue, then
-- onControlChanged), kept within the limits.
function SliderValue(value, minimum, maximum)
    local thumb = { value = tonumber(value) or 0, min = tonumber(minimum), max = tonumber(maximum) }
    function thumb:getValue() return self.value end
    function thumb:setValue(v)
        v = tonumber(v)
        if v == nil or v ~= v then return end
        if self.min and v < self.min then v = self.min end
        if self.max and v > self.max then v = self.max end
        self.value = v
    end
    function thumb:getText() return numberText(self.value) end
    function thumb:setText(t) self:setValue(t) end
    return thumb
end

-- Slider animation ------------------------------------------------------------------------------
--
-- Pressing a slider plays or stops it. While any plays, the host's clock calls animationTick
-- ten times a second, which calls each playing slider's increment once. The once styles end by
-- themselves: the entry does not know its variable, so their sweeps are counted in ticks, one
-- sweep (duration seconds, at least one tick) for style 3, there and back for style 2. A host
-- with a clock (timer.start, timer.stop) gets it started and stopped here; any other host
-- calls animationTick itself.

animationTicksPerSecond = 10

local function sweepTicks(entry)
    local seconds = tonumber(entry.duration) or 0
    if seconds > 0 then
        return math.floor(animationTicksPerSecond * seconds + 0.5)
    end
    return 1
end

local function anySliderPlaying()
    for _, entry in ipairs(commonGlobal.controls) do
        if entry.playing then return true end
    end
    return false
end

local function hostClock()
    if type(timer) == "table" and timer.start and timer.stop then return timer end
    return nil
end

function playSlider(entry)
    entry.playing = true
    if entry.style == 3 then
        entry.ticksLeft = sweepTicks(entry)
    elseif entry.style == 2 then
        entry.ticksLeft = 2 * sweepTicks(entry)
    else
        entry.ticksLeft = nil
    end
    local clock = hostClock()
    if clock then clock.start(1 / animationTicksPerSecond) end
end

function stopSlider(entry)
    entry.playing = false
    entry.ticksLeft = nil
    local clock = hostClock()
    if clock and not anySliderPlaying() then clock.stop() end
end

function animationTick()
    for _, entry in ipairs(commonGlobal.controls) do
        if entry.type == "slider" and entry.playing then
            if type(entry.increment) == "function" then entry.increment() end
            if entry.ticksLeft then
                entry.ticksLeft = entry.ticksLeft - 1
                if entry.ticksLeft <= 0 then stopSlider(entry) end
            end
        end
    end
end

if type(on) == "table" and on.timer == nil then
    on.timer = animationTick
end

-- Runs addControls and builds its entries.
function createControls()
    addControls()
    commonGlobal.controls = controlArray or {}
    for _, entry in ipairs(commonGlobal.controls) do
        local build = controlBuilders[entry.type]
        if build then
            build(entry)
        end
    end
end

-- Where a handle stands on the screen, from its world position.
function controlScreenPosition(control)
    if not commonGlobal.world2Screen or not finiteValues(control.x, control.y) then
        return nil
    end
    return commonGlobal.world2Screen:apply(control.x, control.y)
end

-- The host's start: its canvas size and the context the updates draw on (nil for a host that
-- paints on its own through paintApp).
function startApp(width, height, context)
    commonGlobal.canvas = { width = width, height = height }
    commonGlobal.context = context
    createControls()
    init()
end

-- The user confirmed a typed text.
function onControlChanged(control)
    doFullUpdate(commonGlobal.world, commonGlobal.screenBox, commonGlobal.canvas, commonGlobal.context,
                 commonGlobal.world2Screen, commonGlobal.screen2World)
end

-- The user pressed a button control (the random button, an output's show button).
function onControlPressed(control)
    if control.press then
        control:press()
    end
    if control.type ~= "randomButton" then
        redraw()
    end
end

-- The user dragged a handle to the screen position (sx, sy).
function onDragHandleDragged(control, sx, sy)
    if control.onMove then
        control:onMove(sx, sy)
    end
end

-- Dragging a point along a path ---------------------------------------------------------------
--
-- A handle's move callback sets the point's variable with the projection for the path's kind:
-- each answers the parameter at which the figure's own construction places a point of that
-- kind of path nearest to the world position (x, y), so that the recomputed point lands under
-- the pointer (as common.js answers them):
-- - a circle: the angle from the centre, in (-pi, pi];
-- - a line a x + b y + c = 0: t of foot + t (b, -a), foot the nearest point to the origin;
-- - a segment: the fraction along it from its first end (not clamped: the callback clamps);
-- - a function graph: the world x;
-- - a parametric curve: the parameter of its nearest point over the curve's range;
-- - a conic: the parameter of the conic's own functions fx, fy: an angle in (-pi, pi] for an
--   ellipse or a hyperbola, any number for a parabola.
-- A path without points to offer still answers a finite number, so the variable never becomes
-- no number.

local function finiteOr(value, fallback)
    if finiteNumber(value) then
        return value
    end
    return fallback
end

local function principal(t)
    if not finiteNumber(t) then
        return 0
    end
    t = atan2(math.sin(t), math.cos(t))
    if t == -math.pi then
        return math.pi
    end
    return t
end

function parameterOnCircle(x, y, cx, cy)
    local t = atan2(y - cy, x - cx)
    if not finiteNumber(t) then
        return 0
    end
    if t == -math.pi then
        return math.pi
    end
    return t
end

function parameterOnLine(x, y, a, b, c)
    local d = a * a + b * b
    if not (d > 0) or not finiteNumber(d) then
        return 0
    end
    return finiteOr((x * b - y * a) / d, 0)
end

function parameterOnSegment(x, y, x1, y1, x2, y2)
    local dx, dy = x2 - x1, y2 - y1
    local d = dx * dx + dy * dy
    if not (d > 0) or not finiteNumber(d) then
        return 0
    end
    return finiteOr(((x - x1) * dx + (y - y1) * dy) / d, 0)
end

function parameterOnFunction(x, y)
    return finiteOr(x, 0)
end

-- The samples a projection starts from; the nearest is then refined between its neighbours.
projectionSampleCount = 720

-- The parameter in [t0, t1] (beyond, for a closed curve) nearest to (x, y): the nearest sample,
-- then the zero of the distance's slope between its neighbours by halving; where the slope
-- keeps its sign there (an end of the range), the better of the sample and a golden-section
-- search.
local function nearestParameter(fx, fy, x, y, t0, t1, closed)
    local function distance2(t)
        local dx, dy = fx(t) - x, fy(t) - y
        local d = dx * dx + dy * dy
        if finiteNumber(d) then return d end
        return math.huge
    end
    local step = (t1 - t0) / projectionSampleCount
    local best, bestDistance = t0, math.huge
    for i = 0, projectionSampleCount do
        local t = t0 + i * step
        if i == projectionSampleCount then t = t1 end
        local d = distance2(t)
        if d < bestDistance then
            best, bestDistance = t, d
        end
    end
    if bestDistance == math.huge then
        return t0
    end
    local lo, hi = best - step, best + step
    if not closed then
        lo, hi = math.max(lo, t0), math.min(hi, t1)
    end
    local h = math.abs(step) * 1e-4
    local function slope(t)
        local ex, ey = (fx(t + h) - fx(t - h)) / (2 * h), (fy(t + h) - fy(t - h)) / (2 * h)
        return (fx(t) - x) * ex + (fy(t) - y) * ey
    end
    local candidates = { best }
    if slope(lo) < 0 and slope(hi) > 0 then
        for _ = 1, 200 do
            local mid = lo + (hi - lo) / 2
            if not (hi - lo > 0) or mid <= lo or mid >= hi then break end
            if slope(mid) < 0 then lo = mid else hi = mid end
        end
        candidates[#candidates + 1] = lo
        candidates[#candidates + 1] = hi
    else
        local g, a, b = (math.sqrt(5) - 1) / 2, lo, hi
        for _ = 1, 100 do
            if not (b - a > 0) then break end
            local c, e = b - g * (b - a), a + g * (b - a)
            if distance2(c) < distance2(e) then b = e else a = c end
        end
        candidates[#candidates + 1] = a
    end
    for _, t in ipairs(candidates) do
        local d = distance2(t)
        if d < bestDistance then
            best, bestDistance = t, d
        end
    end
    return best
end

function parameterOnCurve(x, y, fx, fy, t0, t1)
    if not finiteNumber(t0) or not finiteNumber(t1) then
        return finiteOr(t0, finiteOr(t1, 0))
    end
    if t0 == t1 then
        return t0
    end
    return nearestParameter(fx, fy, x, y, math.min(t0, t1), math.max(t0, t1), false)
end

local function cubeRoot(v)
    if v < 0 then return -((-v) ^ (1 / 3)) end
    return v ^ (1 / 3)
end

-- The real roots of a t^3 + b t^2 + c t + d (a not 0), each polished by Newton steps.
local function cubicRoots(a, b, c, d)
    local p = (3 * a * c - b * b) / (3 * a * a)
    local q = (2 * b * b * b - 9 * a * b * c + 27 * a * a * d) / (27 * a * a * a)
    local shift, roots = -b / (3 * a), {}
    local discriminant = q * q / 4 + p * p * p / 27
    if discriminant > 0 then
        local s = math.sqrt(discriminant)
        roots[1] = cubeRoot(-q / 2 + s) + cubeRoot(-q / 2 - s) + shift
    elseif p == 0 then
        roots[1] = shift
    else
        local r = 2 * math.sqrt(-p / 3)
        local phi = math.acos(math.max(-1, math.min(1, 3 * q / (p * r))))
        for k = 0, 2 do
            roots[#roots + 1] = r * math.cos((phi - 2 * math.pi * k) / 3) + shift
        end
    end
    for i, t in ipairs(roots) do
        for _ = 1, 3 do
            local f, df = ((a * t + b) * t + c) * t + d, (3 * a * t + 2 * b) * t + c
            if df == 0 or not finiteNumber(f / df) then break end
            t = t - f / df
        end
        roots[i] = t
    end
    return roots
end

function parameterOnConic(x, y, A, B, C, D, E, F, fx, fy)
    local scale = A * A + B * B + 2 * C * C
    if math.abs(C * C - A * B) > 1e-10 * scale then
        return principal(nearestParameter(fx, fy, x, y, -math.pi, math.pi, true))
    end
    -- A parabola's point is a quadratic in its parameter, read off at -1, 0 and 1; the nearest
    -- point is a root of the cubic slope of the distance.
    local px, py = fx(0) - x, fy(0) - y
    local ux, uy = (fx(1) - fx(-1)) / 2, (fy(1) - fy(-1)) / 2
    local vx, vy = (fx(1) + fx(-1)) / 2 - fx(0), (fy(1) + fy(-1)) / 2 - fy(0)
    local vv, uv = vx * vx + vy * vy, ux * vx + uy * vy
    if not (vv > 0) or not finiteNumber(vv) then
        return 0
    end
    local best, bestDistance = 0, math.huge
    for _, t in ipairs(cubicRoots(2 * vv, 3 * uv, ux * ux + uy * uy + 2 * (px * vx + py * vy), px * ux + py * uy)) do
        local dx, dy = px + ux * t + vx * t * t, py + uy * t + vy * t * t
        local d = dx * dx + dy * dy
        if finiteNumber(d) and d < bestDistance then
            best, bestDistance = t, d
        end
    end
    return best
end

-- Typeset formulas ------------------------------------------------------------------------------
-- A formula is laid out in screen pixels from its world anchor (ox, oy): every position below is
-- an offset from the anchor's screen point, x to the right and y down, which the app computed
-- from the sizes of the texts as the host renders them (screenTextWidth and screenTextHeight,
-- called through platform.withGC). A value that is not a finite number draws nothing. Brackets
-- take two corners of their box; the order tells the side: the far corner first (x1 > x2) draws
-- an opening bracket, the near corner first a closing one.

local function formulaPoint(TranMat, ox, oy, x, y)
    if not finiteValues(ox, oy, x, y) then
        return nil
    end
    local p = TranMat:apply(ox, oy)
    return p.x + x, p.y + y
end

-- The host's font; a family the app could not name is the host's sans-serif.
local function useFormulaFont(gc, family, style, size)
    gc:setFont(family or "sansserif", style or "r", size or 11)
end

-- A text with the top-left corner of its box at the offset.
function drawScreenStringOffset(TranMat, ctx, ox, oy, x, y, text, colour, family, style, size)
    local px, py = formulaPoint(TranMat, ox, oy, x, y)
    if not px then
        return
    end
    ctx:setColorRGB(colour[1], colour[2], colour[3])
    useFormulaFont(ctx, family, style, size)
    ctx:drawString(text, px, py, "top")
end

function drawScreenLineOffset(TranMat, ctx, ox, oy, x1, y1, x2, y2, colour, width, style)
    local ax, ay = formulaPoint(TranMat, ox, oy, x1, y1)
    local bx, by = formulaPoint(TranMat, ox, oy, x2, y2)
    if not ax or not bx then
        return
    end
    usePen(ctx, colour, width, style)
    ctx:drawLine(ax, ay, bx, by)
end

-- A quadratic curve from (ax, ay) to (bx, by) pulled towards (cx, cy), in eight straight pieces.
local function strokeQuadratic(ctx, ax, ay, cx, cy, bx, by)
    local px, py = ax, ay
    for i = 1, 8 do
        local t = i / 8
        local u = 1 - t
        local qx = u * u * ax + 2 * u * t * cx + t * t * bx
        local qy = u * u * ay + 2 * u * t * cy + t * t * by
        ctx:drawLine(px, py, qx, qy)
        px, py = qx, qy
    end
end

-- The box of two corners: left, top, right, bottom, and its outer and inner sides.
local function formulaBracketBox(TranMat, ox, oy, x1, y1, x2, y2)
    local ax, ay = formulaPoint(TranMat, ox, oy, x1, y1)
    local bx, by = formulaPoint(TranMat, ox, oy, x2, y2)
    if not ax or not bx then
        return nil
    end
    local box = { left = math.min(ax, bx), top = math.min(ay, by), right = math.max(ax, bx),
                  bottom = math.max(ay, by) }
    -- The side the bracket's ends stand on, and the side its bulge or tip points to.
    if x1 > x2 then
        box.outer, box.inner = box.right, box.left
    else
        box.outer, box.inner = box.left, box.right
    end
    return box
end

function drawParenthesisOffset(TranMat, ctx, ox, oy, x1, y1, x2, y2, colour, width)
    local box = formulaBracketBox(TranMat, ox, oy, x1, y1, x2, y2)
    if not box then
        return
    end
    usePen(ctx, colour, width, "smooth")
    strokeQuadratic(ctx, box.outer, box.top, box.inner, (box.top + box.bottom) / 2, box.outer, box.bottom)
end

function drawCurlyBracketOffset(TranMat, ctx, ox, oy, x1, y1, x2, y2, colour, width)
    local box = formulaBracketBox(TranMat, ox, oy, x1, y1, x2, y2)
    if not box then
        return
    end
    local outer, tip = box.outer, box.inner
    local spine = (box.left + box.right) / 2
    local middle = (box.top + box.bottom) / 2
    local quarter = (box.bottom - box.top) / 4
    usePen(ctx, colour, width, "smooth")
    strokeQuadratic(ctx, outer, box.top, spine, box.top, spine, box.top + quarter)
    ctx:drawLine(spine, box.top + quarter, spine, middle - quarter / 2)
    strokeQuadratic(ctx, spine, middle - quarter / 2, spine, middle, tip, middle)
    strokeQuadratic(ctx, tip, middle, spine, middle, spine, middle + quarter / 2)
    ctx:drawLine(spine, middle + quarter / 2, spine, box.bottom - quarter)
    strokeQuadratic(ctx, spine, box.bottom - quarter, spine, box.bottom, outer, box.bottom)
end

-- The rendered size of the text in the font, measured on the host's graphics context: the app
-- calls them as platform.withGC(screenTextWidth, text, family, style, size).
function screenTextWidth(gc, text, family, style, size)
    useFormulaFont(gc, family, style, size)
    return gc:getStringWidth(text)
end

function screenTextHeight(gc, text, family, style, size)
    useFormulaFont(gc, family, style, size)
    return gc:getStringHeight(text)
end

-- Stepping controls ---------------------------------------------------------------------------
--
-- The media control: a number box showing the variable (updateOutputs sets its text) and four
-- buttons, each a control the host shows and presses, which call the entry's tobeginning,
-- decrement, increment and toend; these step the variable within its limits and call
-- onAnimate. The advance button makes one step of its entry's increment per press.

controlBuilders.media = function(entry)
    entry.objValue = TextValue(entry.value)
    local function button(label, member)
        return { label = label, press = function() entry[member]() end }
    end
    entry.buttons = {
        button("\226\151\128\226\151\128", "tobeginning"),
        button("\226\151\128", "decrement"),
        button("\226\150\182", "increment"),
        button("\226\150\182\226\150\182", "toend"),
    }
end

controlBuilders.advanceButton = function(entry)
    function entry:press() self.increment() end
end
