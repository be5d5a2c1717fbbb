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


def write_blocks(languages_dir, languages, block_of, script, check):
    """Puts block_of(language_index) into each language's file under languages_dir; with check, writes
    nothing and stops naming the files whose block differs."""
    stale = []
    for language_index, language in enumerate(languages):
        path = languages_dir / f"{language}.txt"
        text = path.read_text(encoding="utf-8")
        wanted = with_block(text, block_of(language_index))
        if wanted == text:
            continue
        if check:
            stale.append(path.name)
        else:
            path.write_text(wanted, encoding="utf-8")
    if stale:
        raise SystemExit(f"not what {script} writes: " + ", ".join(stale) + "; run it")
