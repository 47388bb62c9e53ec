// The DirectDraw display: the game's window, the primary surface and the back
// buffer fond, fills, boxes, the frame's black edges, and presenting a frame
// (a page flip in full screen, a copy into the window's client area).
//
// Frames are composed in system memory: fond and every sprite are off-screen
// surfaces there, 16 bits per pixel, so the fills, boxes and edges that lock
// fond several times a frame touch plain memory, not video memory. Their pixel
// format is the display's on a 16-bit display, otherwise RGB 5-6-5. A window
// is drawn through GDI, which converts to the desktop's depth (DirectDraw
// does not convert in a blit) and under Wine costs far less than a blit onto
// the primary surface, which goes through OpenGL; with -scale GDI stretches
// fond to the larger client area. In full screen fond is copied onto the back
// page before each flip.
#include <windows.h>
#include <ddraw.h>

#include <algorithm>
#include <cstring>

#include "engine/render/screen.h"
#include "engine/render/transform.h"
#include "front_dx/dx_screen.h"
#include "front_dx/dx_surface.h"

namespace {
IDirectDraw7* directDraw = nullptr;
IDirectDrawSurface7* display = nullptr;     // the primary surface
IDirectDrawSurface7* backBuffer = nullptr;  // full screen: the page flipped to the screen
IDirectDrawSurface7* fond = nullptr;
HWND hwnd = nullptr;
int windowed = 1;
// -scale: the window shows fond stretched to a picture of this size from its
// corner; not for the documented window.
bool stretched = false;
Point picture = {kScreenWidth, kScreenHeight};
DDPIXELFORMAT pixelFormat;  // of fond and the sprites

// A 16-bit device-independent bitmap with explicit colour masks, describing
// fond's memory to GDI.
struct BitfieldsInfo {
    BITMAPINFOHEADER header;
    DWORD masks[3];
};
BitfieldsInfo gdiFond;

// The display's pixel format when it is 16 bits wide; RGB 5-6-5 otherwise.
// False when the display cannot be described.
bool ChoosePixelFormat()
{
    DDSURFACEDESC2 desc;
    std::memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    if (display->GetSurfaceDesc(&desc) != DD_OK) {
        return false;
    }
    pixelFormat = desc.ddpfPixelFormat;
    if (pixelFormat.dwRGBBitCount != 16) {
        std::memset(&pixelFormat, 0, sizeof pixelFormat);
        pixelFormat.dwSize = sizeof pixelFormat;
        pixelFormat.dwFlags = DDPF_RGB;
        pixelFormat.dwRGBBitCount = 16;
        pixelFormat.dwRBitMask = 0xF800;
        pixelFormat.dwGBitMask = 0x07E0;
        pixelFormat.dwBBitMask = 0x001F;
    }
    return true;
}

// fond in system memory, and its description for GDI.
const char* CreateFond(int width, int height)
{
    fond = CreatePlainSurface(width, height);
    if (fond == nullptr) {
        return "CreateSurface failed";
    }
    std::memset(&gdiFond, 0, sizeof gdiFond);
    gdiFond.header.biSize = sizeof gdiFond.header;
    gdiFond.header.biPlanes = 1;
    gdiFond.header.biBitCount = 16;
    gdiFond.header.biCompression = BI_BITFIELDS;
    gdiFond.masks[0] = pixelFormat.dwRBitMask;
    gdiFond.masks[1] = pixelFormat.dwGBitMask;
    gdiFond.masks[2] = pixelFormat.dwBBitMask;
    return nullptr;
}

constexpr int kStandardIcon = 32512;

const char* SetUpFullScreen(int width, int height, int depth)
{
    if (directDraw->SetCooperativeLevel(hwnd, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN) != DD_OK) {
        return "SetCooperativeLevel failed";
    }
    if (directDraw->SetDisplayMode(width, height, depth, 0, 0) != DD_OK) {
        return "SetDisplayMode failed";
    }
    DDSURFACEDESC2 desc;
    std::memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    desc.dwBackBufferCount = 1;
    if (directDraw->CreateSurface(&desc, &display, nullptr) != DD_OK) {
        return "CreateSurface failed";
    }
    DDSCAPS2 caps;
    std::memset(&caps, 0, sizeof caps);
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    if (display->GetAttachedSurface(&caps, &backBuffer) != DD_OK) {
        return "GetAttachedSurface failed";
    }
    return nullptr;
}

const char* SetUpWindowed()
{
    directDraw->SetCooperativeLevel(hwnd, DDSCL_NORMAL);
    DDSURFACEDESC2 desc;
    std::memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if (directDraw->CreateSurface(&desc, &display, nullptr) != DD_OK) {
        return "CreateSurface failed";
    }
    return nullptr;
}

template <typename T>
void Release(T** object)
{
    if (*object != nullptr) {
        (*object)->Release();
        *object = nullptr;
    }
}

// Runs write on fond's pixels, when fond can be locked.
template <typename Write>
void WriteFond(Write write)
{
    PixelView view;
    if (fond != nullptr && LockSurface(fond, &view)) {
        write(&view);
        UnlockSurface(fond);
    }
}
}

HWND CreateGameWindow(int fullScreen, float scale, WNDPROC windowProc, HINSTANCE instance,
                      int showCommand)
{
    stretched = !fullScreen && scale != 1;
    picture = ScaledScreenSize(stretched ? scale : 1);
    WNDCLASSA wc;
    std::memset(&wc, 0, sizeof wc);
    // A scaled window keeps its device context, so its stretch mode is set once.
    wc.style = CS_HREDRAW | CS_VREDRAW | (stretched ? CS_OWNDC : 0);
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kStandardIcon));
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // the standard arrow
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    wc.lpszMenuName = "winName";
    wc.lpszClassName = "winName";
    RegisterClassA(&wc);
    HWND window;
    if (fullScreen) {
        window = CreateWindowA("winName", "winTitle", WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                               GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, instance, nullptr);
    } else {
        // Outer size for a client area of exactly the picture's size with this
        // system's frame and caption (646 x 506 with the classic metrics for
        // 640 x 480); a scaled window opens in the middle of the screen.
        RECT outer = {0, 0, picture.x, picture.y};
        AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
        const int width = outer.right - outer.left;
        const int height = outer.bottom - outer.top;
        int x = CW_USEDEFAULT;
        int y = CW_USEDEFAULT;
        if (stretched) {
            x = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
            y = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
        }
        window = CreateWindowA("winName", "winTitle", WS_OVERLAPPEDWINDOW, x, y, width, height,
                               nullptr, nullptr, instance, nullptr);
    }
    if (window == nullptr) {
        return nullptr;
    }
    if (stretched) {
        // Each game pixel becomes a block of whole screen pixels, never a blend.
        HDC dc = GetDC(window);
        SetStretchBltMode(dc, COLORONCOLOR);
        ReleaseDC(window, dc);
    }
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return window;
}

int InitDirectDraw(int fullScreen, HWND window, int width, int height, int depth)
{
    windowed = fullScreen ? 0 : 1;
    hwnd = window;
    const char* failure = nullptr;
    if (DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7,
                           nullptr) != DD_OK) {
        directDraw = nullptr;
        failure = "DirectDrawCreate failed";
    } else {
        failure = fullScreen ? SetUpFullScreen(width, height, depth) : SetUpWindowed();
    }
    if (failure == nullptr) {
        failure = ChoosePixelFormat() ? CreateFond(width, height) : "GetSurfaceDesc failed";
    }
    if (failure != nullptr) {
        Release(&fond);
        Release(&backBuffer);
        Release(&display);
        Release(&directDraw);
        MessageBoxA(hwnd, failure, "Init Direct Draw", MB_OK);
        DestroyWindow(hwnd);
        return 0;
    }
    screen.display = display;
    screen.fond = fond;
    return 1;
}

bool LockSurface(IDirectDrawSurface7* surface, PixelView* view)
{
    DDSURFACEDESC2 desc;
    std::memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    HRESULT r;
    do {
        r = surface->Lock(nullptr, &desc, 0, nullptr);
    } while (r == DDERR_WASSTILLDRAWING);
    if (r != DD_OK) {
        return false;
    }
    view->width = static_cast<int32_t>(desc.dwWidth);
    view->height = static_cast<int32_t>(desc.dwHeight);
    view->pitch = static_cast<int32_t>(desc.lPitch);
    view->bytesPerPixel = static_cast<int32_t>(desc.ddpfPixelFormat.dwRGBBitCount / 8);
    view->pixels = static_cast<uint8_t*>(desc.lpSurface);
    view->keyed = false;
    view->colourKey = 0;
    return true;
}

void UnlockSurface(IDirectDrawSurface7* surface)
{
    surface->Unlock(nullptr);
}

IDirectDrawSurface7* CreatePlainSurface(int32_t width, int32_t height)
{
    if (directDraw == nullptr || width <= 0 || height <= 0) {
        return nullptr;
    }
    DDSURFACEDESC2 desc;
    std::memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.ddpfPixelFormat = pixelFormat;
    desc.dwWidth = static_cast<DWORD>(width);
    desc.dwHeight = static_cast<DWORD>(height);
    IDirectDrawSurface7* surface = nullptr;
    return directDraw->CreateSurface(&desc, &surface, nullptr) == DD_OK ? surface : nullptr;
}

void RestoreScreen()
{
    // Restoring the primary restores the page attached to it in full screen.
    if (display != nullptr) {
        display->Restore();
    }
    if (fond != nullptr) {
        fond->Restore();
    }
}

int64_t ColorMatch(IDirectDrawSurface7* surface, COLORREF colour)
{
    COLORREF saved = CLR_INVALID;
    HDC dc;
    if (colour != CLR_INVALID && surface->GetDC(&dc) == DD_OK) {
        saved = ::GetPixel(dc, 0, 0);
        SetPixel(dc, 0, 0, colour);
        surface->ReleaseDC(dc);
    }
    int64_t value = -1;
    PixelView view;
    if (LockSurface(surface, &view)) {
        value = GetPixel(view, 0, 0);
        UnlockSurface(surface);
    }
    if (saved != CLR_INVALID && surface->GetDC(&dc) == DD_OK) {
        SetPixel(dc, 0, 0, saved);
        surface->ReleaseDC(dc);
    }
    return value;
}

void SetSourceColorKey(IDirectDrawSurface7* surface, COLORREF colour)
{
    int64_t k = ColorMatch(surface, colour);
    DDCOLORKEY key;
    key.dwColorSpaceLowValue = static_cast<DWORD>(k);
    key.dwColorSpaceHighValue = static_cast<DWORD>(k);
    surface->SetColorKey(DDCKEY_SRCBLT, &key);
}

void Fill(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour)
{
    WriteFond([&](PixelView* view) {
        ClampBox(&left, &top, &right, &bottom, view->width, view->height);
        FillPixels(view, left, top, right, bottom, colour & 0xFFFF);
    });
}

void DrawBox(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t red,
             uint8_t /*green*/, uint8_t /*blue*/)
{
    // The red value is stored as the raw pixel: green and blue go unused.
    WriteFond([&](PixelView* view) { DrawBoxPixels(view, left, top, right, bottom, red); });
}

void FinishFrame()
{
    // Two black columns at the right edge and two black rows at the bottom.
    WriteFond([](PixelView* view) {
        FillPixels(view, view->width - 2, 0, view->width, view->height, 0);
        FillPixels(view, 0, view->height - 2, view->width, view->height, 0);
    });
}

namespace {
// Full screen: fond onto the back page, then that page flipped to the screen
// at the start of the vertical blank.
void FlipFond()
{
    RECT whole = {0, 0, kScreenWidth, kScreenHeight};
    HRESULT r;
    do {
        r = backBuffer->BltFast(0, 0, fond, &whole, DDBLTFAST_NOCOLORKEY);
    } while (r == DDERR_WASSTILLDRAWING);
    if (r == DD_OK) {
        directDraw->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr);
        do {
            r = display->Flip(nullptr, 0);
        } while (r == DDERR_WASSTILLDRAWING);
    }
    if (r == DDERR_SURFACELOST) {
        RestoreScreen();
    }
}

// Windowed: the part of fond that the client area shows, copied into it by
// GDI, which converts fond's 16-bit pixels to the desktop's format; a scaled
// window gets the whole of fond stretched to the picture's size (GDI clips it
// to the client area).
void CopyToWindow()
{
    RECT client;
    if (!GetClientRect(hwnd, &client)) {
        return;
    }
    Rect part = WindowCopyRect(client.right, client.bottom);
    PixelView view;
    if (part.right <= 0 || part.bottom <= 0 || !LockSurface(fond, &view)) {
        return;  // minimised: nothing to show
    }
    if (HDC dc = GetDC(hwnd)) {
        gdiFond.header.biWidth = view.pitch / 2;  // a row of the bitmap is a row of memory
        gdiFond.header.biHeight = -view.height;   // top row first
        const BITMAPINFO* info = reinterpret_cast<BITMAPINFO*>(&gdiFond);
        if (stretched) {
            StretchDIBits(dc, 0, 0, picture.x, picture.y, 0, 0, kScreenWidth, kScreenHeight,
                          view.pixels, info, DIB_RGB_COLORS, SRCCOPY);
        } else {
            SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(part.right),
                              static_cast<DWORD>(part.bottom), 0, 0, 0,
                              static_cast<UINT>(view.height), view.pixels, info, DIB_RGB_COLORS);
        }
        ReleaseDC(hwnd, dc);
    }
    UnlockSurface(fond);
}
}

void Flip()
{
    if (display == nullptr || fond == nullptr) {
        return;
    }
    if (windowed) {
        CopyToWindow();
    } else {
        FlipFond();
    }
}

void ShowLastFrame()
{
    // fond is never itself on the screen and keeps the last composed frame
    // until the next one, so presenting it again shows that frame.
    Flip();
}
