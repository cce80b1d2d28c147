-- Stands in for the host of the Lua apps in the tests: the app program and res/common.lua run
-- before this file, the test's steps after it.
--
-- The host gives the app a drawing context whose every call is recorded (hostCalls), measures
-- texts with fixed metrics (platform.withGC), shows the control table's controls, and lets
-- the steps type into a control, press it and drag a handle, as the host's user would, and
-- strike the animation clock tick by tick.

local unpackArgs = table.unpack or unpack

-- Every call made on the host's context, in order: { name = ..., n = ..., arguments... }.
hostCalls = {}

-- The host's drawing context: any method is taken and recorded; its field calls is the list.
function RecordingHost(calls)
    return setmetatable({ calls = calls }, { __index = function(t, name)
        return function(self, ...)
            calls[#calls + 1] = { name = name, n = select("#", ...), ... }
        end
    end })
end

-- Texts measure 7 pixels a character and 12 high, whatever the font.
local measuringContext = {}
function measuringContext:setFont(family, style, size) end
function measuringContext:getStringWidth(text) return 7 * #tostring(text) end
function measuringContext:getStringHeight(text) return 12 end

platform = {
    window = { invalidated = 0 },
    withGC = function(f, ...) return f(measuringContext, ...) end,
}
function platform.window:invalidate() self.invalidated = self.invalidated + 1 end

-- The names of the recorded calls of one method, counted.
function countCalls(name)
    local count = 0
    for _, call in ipairs(hostCalls) do
        if call.name == name then count = count + 1 end
    end
    return count
end

-- The host starts the app on a canvas of that size.
function hostStart(width, height)
    startApp(width, height, RecordingHost(hostCalls))
end

-- The user types text into the control (or moves a slider's thumb to the value) and confirms it.
function hostType(index, text)
    local control = controlArray[index]
    control.objValue:setText(text)
    onControlChanged(control)
end

function hostPress(index)
    onControlPressed(controlArray[index])
end

-- The host's clock strikes: count animation ticks, as ten a second would, without waiting.
function hostTick(count)
    for _ = 1, count or 1 do
        animationTick()
    end
end

-- The user drags the handle to a screen position, or to where a world point shows.
function hostDrag(index, sx, sy)
    onDragHandleDragged(controlArray[index], sx, sy)
end

function hostDragToWorld(index, x, y)
    local p = commonGlobal.world2Screen:apply(x, y)
    hostDrag(index, p.x, p.y)
end

-- One line per value: "name=value", numbers with 17 significant digits.
function report(name, value)
    if type(value) == "number" then
        value = string.format("%.17g", value)
    end
    print(name .. "=" .. tostring(value))
end

-- The user presses one of a control's own buttons (the media control's four, in order).
function hostPressButton(index, button)
    onControlPressed(controlArray[index].buttons[button])
end
