"""The values the Lua slider test expects, worked out apart from the app: a in [0, 10] starting
at 4, a sweep of 2 seconds at ten ticks a second (a step of 10 / 20 = 0.5), the output d = 2 a.

Ping-pong (style 0): the step's direction turns once a has passed a limit, so a reaches one
step beyond each limit before it turns. Once (style 3): a wraps to the lower limit once it is
within a step of the upper one, and the runtime stops after one sweep's 20 ticks.
"""

LOW, HIGH, TICKS = 0.0, 10.0, 20
STEP = (HIGH - LOW) / TICKS


def ping_pong(start, ticks):
    a, direction = start, 1
    seen = []
    for _ in range(ticks):
        if a > HIGH:
            direction = -1
        elif a < LOW:
            direction = 1
        a += STEP * direction
        seen.append(a)
    return seen


def once(start, ticks):
    a, calls = start, 0
    for _ in range(min(ticks, TICKS)):
        a += STEP
        if a > HIGH - STEP:
            a = LOW
        calls += 1
    return a, calls


if __name__ == "__main__":
    seen = ping_pong(4.0, 40)
    for tick in (12, 13, 14, 35, 36, 40):
        print(f"ping-pong after {tick} ticks: a = {seen[tick - 1]:g}, d = {2 * seen[tick - 1]:g}")
    print("ping-pong extremes:", max(seen), min(seen))
    a, calls = once(4.0, 25)
    print(f"once after 25 ticks: a = {a:g}, increments = {calls}")
