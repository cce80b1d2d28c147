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

-- The value a fraction t of the way from a to b; points go coordinate by coordinate.
function lerp(a, b, t)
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
