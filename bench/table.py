"""Plain-text tables: aligned columns, times with their own unit, ratios as "x.xx×"."""


def format_time(seconds):
    if seconds is None:
        return "—"
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("µs", 1e-6)):
        if seconds >= scale:
            return f"{seconds / scale:.2f} {unit}"
    return f"{seconds / 1e-9:.1f} ns"


def format_ratio(numerator, denominator):
    if numerator is None or denominator is None or denominator <= 0:
        return "—"
    return f"{numerator / denominator:.2f}×"


def format_size(size):
    if size is None:
        return "—"
    return f"{size / 1024:.0f} KiB"


def render(title, headers, rows, note=None):
    """The table as text: a title line, the header, a rule and one line per row (first column left,
    the others right aligned), then the note."""
    cells = [list(map(str, headers))] + [[str(cell) for cell in row] for row in rows]
    widths = [max(len(row[i]) for row in cells) for i in range(len(headers))]

    def line(row):
        first = row[0].ljust(widths[0])
        return "  ".join([first] + [cell.rjust(width) for cell, width in zip(row[1:], widths[1:])])

    out = [title, line(cells[0]), "  ".join("-" * width for width in widths)]
    out += [line(row) for row in cells[1:]]
    if note:
        out.append(note)
    return "\n".join(out)
