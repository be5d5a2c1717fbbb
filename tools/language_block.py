"""A generated block inside a language file: the lines from its opening marker to its closing one."""


def with_block(text, lines):
    """The file's text with `lines` (which start and end with the markers) in place of its block,
    or added at the end when the file has none yet."""
    begin, end = lines[0], lines[-1]
    current = text.splitlines()
    if begin in current and end in current:
        start, stop = current.index(begin), current.index(end)
        current[start:stop + 1] = lines
    else:
        current += lines
    return "\n".join(current) + "\n"
