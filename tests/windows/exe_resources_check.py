#!/usr/bin/env python3
"""Checks the resources built into a Windows program: the version
information names the program and says in Chinese what it does, with the
project's version and copyright; the icon group is the program's own icon
(resources/<Tool>.ico, every image of it) with images of 16, 32, 48 and
256 pixels, the 256-pixel one (Explorer's large icons) a PNG; the manifest asks for the
version 6 common controls, names Windows 7 to 11, and declares DPI
awareness per monitor (version 2, then version 1) with the system's as the
fallback of older Windows.
    exe_resources_check.py Dovrin.exe Dovrin 1.0.0 resources/Dovrin.ico
Prints what is wrong and exits 1, or exits 0.
"""
import re
import struct
import sys

from pe_file import PeFile

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24

SUPPORTED_OS = {
    "Windows 7": "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "Windows 8": "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
    "Windows 8.1": "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "Windows 10 and 11": "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
}


def version_strings(block):
    """The StringFileInfo values of a VS_VERSIONINFO resource, as
    {key: value}: each block is wLength, wValueLength, wType, the key
    (UTF-16, zero-ended), padding to 4 bytes, the value, then children."""
    strings = {}

    def walk(at, end, depth):
        while at + 6 <= end:
            length, value_length, kind = struct.unpack_from("<HHH", block, at)
            if length == 0:
                break
            key_end = at + 6
            while block[key_end:key_end + 2] != b"\0\0":
                key_end += 2
            key = block[at + 6:key_end].decode("utf-16-le")
            value_at = (key_end + 2 + 3) & ~3
            if depth == 3:  # VS_VERSIONINFO / StringFileInfo / table / string
                text = block[value_at:value_at + 2 * value_length] if kind == 1 else b""
                strings[key] = text.decode("utf-16-le").rstrip("\0")
            else:
                value_size = value_length * (2 if kind == 1 else 1)
                children = (value_at + value_size + 3) & ~3
                walk(children, at + length, depth + 1)
            at = (at + length + 3) & ~3

    walk(0, len(block), 0)
    return strings


ICON_SIZES = [16, 32, 48, 256]
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def icon_size_problems(entries, built):
    """What is wrong with the sizes of an icon group's images: each of
    ICON_SIZES once, the 256-pixel image a PNG of that size. `entries` are
    the group's (width, height) bytes, 0 standing for 256; `built` the
    images in the group's order."""
    problems = []
    sizes = [(width or 256, height or 256) for width, height in entries]
    if sorted(sizes) != [(size, size) for size in ICON_SIZES]:
        problems.append("the icon's images are %s, not %s pixels"
                        % (sizes, ICON_SIZES))
    for (width, _), image in zip(sizes, built):
        if width != 256:
            continue
        if not image or not image.startswith(PNG_SIGNATURE):
            problems.append("the 256-pixel icon image is no PNG")
        elif struct.unpack_from(">II", image, 16) != (256, 256):
            problems.append("the 256-pixel icon image is %d x %d pixels"
                            % struct.unpack_from(">II", image, 16))
    return problems


def icon_images(ico):
    """The images of an .ico file, in its order."""
    count = struct.unpack_from("<H", ico, 4)[0]
    images = []
    for i in range(count):
        size, offset = struct.unpack_from("<II", ico, 6 + 16 * i + 8)
        images.append(ico[offset:offset + size])
    return images


def check(exe_path, tool, version, ico_path):
    problems = []
    resources = PeFile(exe_path).resources()
    by_type = {}
    for (kind, name, _), data in resources.items():
        by_type.setdefault(kind, {})[name] = data

    versions = list(by_type.get(RT_VERSION, {}).values())
    if len(versions) != 1:
        problems.append("%d version resources, not 1" % len(versions))
    else:
        strings = version_strings(versions[0])
        expected = {"ProductName": tool, "InternalName": tool,
                    "OriginalFilename": tool + ".exe",
                    "FileVersion": version + ".0", "ProductVersion": version + ".0"}
        for key, value in expected.items():
            if strings.get(key) != value:
                problems.append("%s is %r, not %r" % (key, strings.get(key), value))
        description = strings.get("FileDescription", "")
        if not any("\u4e00" <= c <= "\u9fff" for c in description):
            problems.append("FileDescription %r has no Chinese" % description)
        if "服务器数据工具" not in strings.get("LegalCopyright", ""):
            problems.append("LegalCopyright %r names no project" % strings.get("LegalCopyright"))

    with open(ico_path, "rb") as f:
        wanted = icon_images(f.read())
    groups = list(by_type.get(RT_GROUP_ICON, {}).values())
    if len(groups) != 1:
        problems.append("%d icon groups, not 1" % len(groups))
    else:
        group = groups[0]
        count = struct.unpack_from("<H", group, 4)[0]
        ids = [struct.unpack_from("<H", group, 6 + 14 * i + 12)[0] for i in range(count)]
        built = [by_type.get(RT_ICON, {}).get(i) for i in ids]
        if built != wanted:
            problems.append("the icon group holds %d images that are not those of %s"
                            % (count, ico_path))
        entries = [struct.unpack_from("<BB", group, 6 + 14 * i) for i in range(count)]
        problems += icon_size_problems(entries, built)

    manifests = list(by_type.get(RT_MANIFEST, {}).values())
    if len(manifests) != 1:
        problems.append("%d manifests, not 1" % len(manifests))
    else:
        manifest = manifests[0].decode("utf-8")
        if 'name="Microsoft.Windows.Common-Controls"' not in manifest \
                or 'version="6.0.0.0"' not in manifest:
            problems.append("the manifest asks for no version 6 common controls")
        for system, guid in SUPPORTED_OS.items():
            if guid not in manifest:
                problems.append("the manifest does not name " + system)
        awareness = re.search(r"<dpiAwareness[^>]*>([^<]*)</dpiAwareness>", manifest)
        if not awareness or [part.strip() for part in awareness.group(1).split(",")] \
                != ["PerMonitorV2", "PerMonitor"]:
            problems.append("the manifest declares no per-monitor DPI awareness")
        aware = re.search(r"<dpiAware[ >][^<]*", manifest)
        if not aware or not aware.group(0).endswith(">true/pm"):
            problems.append("the manifest declares no DPI awareness for older Windows")
    return problems


def main():
    problems = check(*sys.argv[1:5])
    for problem in problems:
        print("%s: %s" % (sys.argv[1], problem))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
