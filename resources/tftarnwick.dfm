object ftarnwick: Tftarnwick
  Left = 0
  Top = 0
  BorderStyle = bsSingle
  Caption = 'Tarnwick v1.1 Freeware'
  ClientHeight = 192
  ClientWidth = 291
  Color = clWhite
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  Menu = MainMenu1
  OldCreateOrder = False
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object status: TLabel
    Left = 10
    Top = 127
    Width = 272
    Height = 13
    Alignment = taCenter
    AutoSize = False
  end
  object Label16: TLabel
    Left = 55
    Top = 162
    Width = 180
    Height = 19
    Cursor = crHandPoint
    Caption = 'https://tarnwick.example/'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clBlue
    Font.Height = -16
    Font.Name = 'Tahoma'
    Font.Style = [fsUnderline]
    ParentFont = False
    OnClick = Label16Click
  end
  object Label1: TLabel
    Left = 24
    Top = 8
    Width = 243
    Height = 13
    Caption = 'You will need to reboot for changes to take effect.'
  end
  object tarnwick_toggle_btn: TGlowButton
    Left = 20
    Top = 40
    Width = 250
    Height = 65
    Caption = 'Click Here To Disable Caps Lock'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -16
    Font.Name = 'Tahoma'
    Font.Style = []
    NotesFont.Charset = DEFAULT_CHARSET
    NotesFont.Color = clWindowText
    NotesFont.Height = -11
    NotesFont.Name = 'Tahoma'
    NotesFont.Style = []
    ParentFont = False
    Picture.Data = {@keycap.png}
    TabOrder = 0
    OnClick = tarnwick_toggle_btnClick
    Appearance.ColorChecked = 16111818
    Appearance.ColorCheckedTo = 16367008
    Appearance.ColorDisabled = 15921906
    Appearance.ColorDisabledTo = 15921906
    Appearance.ColorDown = 16111818
    Appearance.ColorDownTo = 16367008
    Appearance.ColorHot = 16117985
    Appearance.ColorHotTo = 16372402
    Appearance.ColorMirrorHot = 16107693
    Appearance.ColorMirrorHotTo = 16775412
    Appearance.ColorMirrorDown = 16102556
    Appearance.ColorMirrorDownTo = 16768988
    Appearance.ColorMirrorChecked = 16102556
    Appearance.ColorMirrorCheckedTo = 16768988
    Appearance.ColorMirrorDisabled = 11974326
    Appearance.ColorMirrorDisabledTo = 15921906
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Exit1: TMenuItem
        Caption = 'E&xit'
        OnClick = Exit1Click
      end
    end
  end
end
