"""Best-of timing with timeit: each candidate runs enough iterations for one run to last at least
`min_time`, the candidates of one row alternate run by run (so drift hits them alike), and the best
run counts. Results are seconds per operation. The clock is the benchmark thread's CPU time, so that
time spent descheduled on a busy machine does not count; wall time is the alternative."""
import time
import timeit

CLOCKS = {"thread": time.thread_time, "wall": time.perf_counter}
_clock = CLOCKS["thread"]


def use_clock(name):
    global _clock
    _clock = CLOCKS[name]


def iterations_for(timer, min_time):
    """The iteration count (1, 2, 5, 10, 20, ...) for which one run lasts at least min_time."""
    number = 1
    while True:
        for factor in (1, 2, 5):
            count = number * factor
            if timer.timeit(count) >= min_time:
                return count
        number *= 10


def best_of(statements, repeat, min_time):
    """statements: {name: (stmt, globals)}; answers {name: best seconds per operation}."""
    timers = {name: timeit.Timer(stmt, timer=_clock, globals=namespace) for name, (stmt, namespace) in statements.items()}
    numbers = {name: iterations_for(timer, min_time) for name, timer in timers.items()}
    best = {name: float("inf") for name in timers}
    for _ in range(repeat):
        for name, timer in timers.items():
            best[name] = min(best[name], timer.timeit(numbers[name]) / numbers[name])
    return best


def loop_overhead(repeat, min_time):
    """Seconds per iteration of timeit's own loop around an empty statement."""
    return best_of({"empty": ("pass", {})}, repeat, min_time)["empty"]
