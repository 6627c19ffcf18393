#!/usr/bin/env python3
"""The public surface of the game's classes: public fields and public functions each class
declares itself (inherited members count for their own class), largest first.

    scripts/class-surface.py [--top N] [DIR_OR_HEADER...]     (default: game/)

A field list `int a, b;` counts each name; a function counts once per declaration
(overloads apart); constructors, destructors, operators, using-declarations, nested types
and friends are not counted. Reads the headers as text: enough for this tree's style."""
import argparse, os, re, sys



def strip(text):
    text = re.sub(r'//[^\n]*', '', text)
    text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    return re.sub(r'"(\\.|[^"\\])*"', '""', text)


def body_end(text, i):
    depth = 0
    for j in range(i, len(text)):
        if text[j] == '{': depth += 1
        elif text[j] == '}':
            depth -= 1
            if depth == 0: return j
    return len(text)


def members(body, is_struct):
    """Top-level statements of a class body, with their access."""
    access = 'public' if is_struct else 'private'
    out, cur, depth, paren, angle = [], '', 0, 0, 0
    i = 0
    while i < len(body):
        c = body[i]
        if depth == 0 and paren == 0:
            m = re.match(r'\s*(public|private|protected)\s*:(?!:)', body[i:])
            if m and cur.strip() == '':
                access = m.group(1); i += m.end(); cur = ''; continue
        if c == '(': paren += 1
        elif c == ')': paren -= 1
        if c == '{':
            if depth == 0 and paren == 0:
                stmt = cur
                end = body_end(body, i)
                rest = body[end + 1:]
                # a function body or a nested type or a brace initialiser
                if re.search(r'\)\s*(const)?\s*(noexcept)?\s*(override)?\s*(final)?\s*(->[^{]*)?$', stmt.strip()) \
                        or re.search(r'\)\s*:\s*[^;]*$', stmt.strip()):
                    out.append((access, stmt + '()'))
                    cur = ''; i = end + 1
                    continue
                if re.match(r'\s*(class|struct|enum|union)\b', stmt):
                    semi = rest.find(';')
                    cur = ''; i = end + 2 + max(semi, 0)
                    continue
                cur += body[i:end + 1]; i = end + 1; continue
        if c == ';' and depth == 0 and paren == 0:
            out.append((access, cur)); cur = ''; i += 1; continue
        cur += c; i += 1
    return out


def classify(stmt, name):
    s = ' '.join(stmt.split())
    if not s or s.startswith(('using ', 'friend ', 'typedef ', 'static_assert', 'template <class', 'enum ')) \
            and '(' not in s.split('=')[0]:
        if s.startswith('template'):
            s = re.sub(r'^template\s*<[^>]*>\s*', '', s)
        else:
            return None, 0
    s = re.sub(r'^template\s*<[^>]*>\s*', '', s)
    if s.startswith(('using ', 'friend ', 'typedef ', 'static_assert')): return None, 0
    head = s.split('=')[0] if '(' not in s.split('=')[0] else s
    if '(' in head:
        fn = re.search(r'([~\w]+|operator\W+)\s*\(', head)
        if not fn or fn.group(1) in (name, '~' + name) or fn.group(1).startswith('operator'):
            return None, 0
        return 'function', 1
    # fields: count the declarators at depth 0 of <> and {}
    decl, depth, parts, cur = s, 0, [], ''
    for c in decl:
        if c in '<{(': depth += 1
        elif c in '>})': depth -= 1
        if c == ',' and depth == 0: parts.append(cur); cur = ''
        else: cur += c
    parts.append(cur)
    return 'field', len(parts)


def scan(path):
    text = strip(open(path, encoding='utf-8').read())
    for m in re.finditer(r'(?<!enum )\b(class|struct)\s+(\w+)\s*(final\s*)?(:[^{;()]*)?\{', text):
        start = m.end() - 1
        end = body_end(text, start)
        body = text[start + 1:end]
        fields = funcs = 0
        for access, stmt in members(body, m.group(1) == 'struct'):
            if access != 'public': continue
            kind, n = classify(stmt, m.group(2))
            if kind == 'field': fields += n
            elif kind == 'function': funcs += n
        yield m.group(2), path, fields, funcs


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--top', type=int, default=15)
    ap.add_argument('paths', nargs='*')
    a = ap.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    paths = a.paths or [os.path.join(root, 'game')]
    headers = []
    for p in paths:
        if os.path.isdir(p):
            for d, _, fs in os.walk(p):
                headers += [os.path.join(d, f) for f in fs if f.endswith('.h')]
        else:
            headers.append(p)
    rows = [r for h in sorted(headers) for r in scan(h)]
    rows.sort(key=lambda r: (-(r[2] + r[3]), r[0]))
    print(f"{'class':28} {'fields':>6} {'functions':>9} {'total':>5}  header")
    for name, path, fi, fu in rows[:a.top]:
        print(f"{name:28} {fi:6} {fu:9} {fi + fu:5}  {os.path.relpath(path)}")


if __name__ == '__main__':
    sys.exit(main())
